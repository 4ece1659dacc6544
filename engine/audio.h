#pragma once
// Audio: sound clips (from WAV files or synthesised from recipes, cached and shared), the
// AudioSource component (play, play once on top, stop, pause, loop, pitch, volume, 3-D
// placement) and the AudioSystem with its devices: OpenAL Soft for speakers or an in-memory
// mix, and a silent device that keeps time for headless runs.
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/recipes.h"
#include "engine/audio/room_sound.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/wav_reader.h"
#include "engine/audio/wav_writer.h"
