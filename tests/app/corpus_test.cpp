// The malformed corpus (tests/corpus, a content folder of broken files, one fault each): `gloam
// validate` answers every scene with clear lines naming file, line, object, component and field,
// the headless runner refuses each without a crash, and every broken playtest is malformed (2).

#include "gloam_process.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using gloam::testing::Gloam;
using gloam::testing::Outcome;

// One corpus file and the answer it must get. Both tests walk the same list: the first takes the
// scenes and checks the exact count and the start of validate's answer, the second runs scenes and
// playtests alike and checks the exit code. A new broken file needs an entry here, since nothing
// lists the folder itself.
struct BrokenFile {
  // Doubles as the path: a scene is the bare name, a playtest brings its folder along, and the
  // tests add the rest. It also labels each failure through SCOPED_TRACE.
  const char* name;  // below tests/corpus/scenes (or playtests/...), without ".json"
  // Must be at least 1 for a scene, because the validate test reads the first line once the count
  // matches. A negative value marks a playtest, and both tests branch on the sign.
  int lines;         // of validate's answer: one per error (-1: a playtest)
  // Compared as a prefix, so it may stop in the middle of a word; it then leaves open how the
  // message goes on, such as the value it quotes. The line number in it is exact: adding or
  // removing a line above the fault in a scene file means changing it here.
  const char* start;  // how the first line starts, after "tests/corpus/"
};

// An answer names the file at fault, which need not be the scene: template_broken expects
// templates/broken.json:3. Close neighbours fail at different stages. 1e400 is beyond even a
// double, which ends near 1.8e308, so it is refused by line alone; 1e+300 and 1e+39 fit a double
// but not a float, which ends near 3.4e38, so those messages can name the field or the position.
// In model_index_out_of_range 3 vertices allow indices 0 to 2, so 9 is refused. many_errors
// expects four lines, of which the first is spelled out.
const BrokenFile kCorpus[] = {
    {"absurd_move_speed", 1,
     "scenes/absurd_move_speed.json:9: object \"A\", component PlayerController, field "
     "\"moveSpeed\": expected a number "},
    {"active_text", 1,
     "scenes/active_text.json:6: object \"A\": \"active\" is true or false, got the text \"yes\""},
    {"animator_broken", 1,
     "scenes/animator_broken.json:9: object \"A\", component Animator, field \"controller\": "
     "animator controller \"broken"},
    {"animator_inline_bad", 1,
     "scenes/animator_inline_bad.json:9: object \"A\", component Animator, field \"controller\": "
     "animator controller \"in"},
    {"animator_missing", 1,
     "scenes/animator_missing.json:9: object \"A\", component Animator, field \"controller\": no "
     "animator controller fil"},
    {"bad_layer", 1, "scenes/bad_layer.json:6: object \"A\": no layer named \"Sky\""},
    {"bad_utf8", 1,
     "scenes/bad_utf8.json:1: parse error at line 1, column 24: syntax error while parsing value - "
     "invalid string: i"},
    {"box_size_negative", 1,
     "scenes/box_size_negative.json:9: object \"A\", component BoxCollider, field \"size\": "
     "expected a number above 0, g"},
    {"colour_bad_hex", 1,
     "scenes/colour_bad_hex.json:9: object \"A\", component Camera, field \"backgroundColor\": "
     "expected a colour \"#rrggb"},
    {"component_without_type", 1,
     "scenes/component_without_type.json:7: object \"A\": a component needs a \"type\" text"},
    {"components_not_list", 1,
     "scenes/components_not_list.json:6: object \"A\": expected a list of components, got an "
     "object"},
    {"cr_line_ends", 1, "scenes/cr_line_ends.json:3: object \"A\": no layer named \"Sky\""},
    {"deep_children", 1, "scenes/deep_children.json:1: values nest deeper than 256 levels"},
    {"deep_nesting", 1, "scenes/deep_nesting.json:2: values nest deeper than 256 levels"},
    {"duplicate_field", 1,
     "scenes/duplicate_field.json:4: the key \"near\" appears twice in one object"},
    {"duplicate_key", 1,
     "scenes/duplicate_key.json:3: the key \"name\" appears twice in one object"},
    {"empty_file", 1,
     "scenes/empty_file.json:1: parse error at line 1, column 1: syntax error while parsing value "
     "- unexpected end o"},
    {"empty_name", 1,
     "scenes/empty_name.json:5: a root object: a name is a text, not empty, without '/'; got the "
     "text \"\""},
    {"end_action_deep_arg", 1,
     "scenes/end_action_deep_arg.json:3: values nest deeper than 256 levels"},
    {"end_action_unknown_call", 1,
     "scenes/end_action_unknown_call.json:9: object \"A\", component Button, field \"onClick\": "
     "end action 0: no compone"},
    {"field_wrong_type", 1,
     "scenes/field_wrong_type.json:9: object \"A\", component Camera, field \"fieldOfView\": "
     "expected a number, got the "},
    {"float_overflow_field", 1,
     "scenes/float_overflow_field.json:9: object \"A\", component Text, field \"fontSize\": the "
     "number 1e+300 is too lar"},
    {"float_overflow_position", 1,
     "scenes/float_overflow_position.json:6: object \"A\", position: the number 1e+39 is too "
     "large"},
    {"font_size_zero", 1,
     "scenes/font_size_zero.json:9: object \"A\", component Text, field \"fontSize\": expected a "
     "number above 0, got the"},
    {"fov_180", 1,
     "scenes/fov_180.json:9: object \"A\", component Camera, field \"fieldOfView\": expected a "
     "number above 0 and below "},
    {"fov_zero", 1,
     "scenes/fov_zero.json:9: object \"A\", component Camera, field \"fieldOfView\": expected a "
     "number above 0 and below"},
    {"huge_key", 1,
     "scenes/huge_key.json:2: object \"A\": unknown key "
     "\"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"},
    {"huge_text_value", 2,
     "scenes/huge_text_value.json:11: object \"A\", component Text, field \"alignment\": expected "
     "one of \"upperLeft\" \"up"},
    {"int_from_big_float", 1,
     "scenes/int_from_big_float.json:9: object \"Canvas\", component Canvas, field \"drawOrder\": "
     "expected a whole numbe"},
    {"int_from_fraction", 1,
     "scenes/int_from_fraction.json:9: object \"Canvas\", component Canvas, field \"drawOrder\": "
     "expected a whole number"},
    {"int_wrap_sort_order", 1,
     "scenes/int_wrap_sort_order.json:9: object \"Canvas\", component Canvas, field \"drawOrder\": "
     "expected a whole numb"},
    {"light_range_negative", 1,
     "scenes/light_range_negative.json:9: object \"A\", component Light, field \"range\": expected "
     "a number at least 0, "},
    {"light_type_unknown", 1,
     "scenes/light_type_unknown.json:9: object \"A\", component Light, field \"lightType\": "
     "expected one of \"spot\" \"poin"},
    {"many_errors", 4,
     "scenes/many_errors.json:18: object \"A\": no component type named \"Cmaera\""},
    {"mesh_unknown", 1,
     "scenes/mesh_unknown.json:9: object \"A\", component Model, field \"mesh\": expected one of "
     "\"box\" \"plane\" \"c"},
    {"missing_name", 1, "scenes/missing_name.json:4: a root object has no \"name\""},
    {"model_index_out_of_range", 1,
     "scenes/model_index_out_of_range.json:9: object \"A\", component Model, field \"file\": "
     "models/index_out_of_range.gltf: mesh 0 primitive 0 indices: index 9 out of range (3 vertices)"},
    {"model_missing_buffer", 1,
     "scenes/model_missing_buffer.json:9: object \"A\", component Model, field \"file\": "
     "models/missing_buffer.gltf: File read error : skin.bin : cannot read skin.bin (no such file)"},
    {"model_too_many_joints", 1,
     "scenes/model_too_many_joints.json:9: object \"A\", component Model, field \"file\": "
     "models/too_many_joints.gltf: skin 0: too many joints (129, at most 128)"},
    {"model_truncated", 1,
     "scenes/model_truncated.json:9: object \"A\", component Model, field \"file\": "
     "models/truncated.glb: the header says 1880 bytes, the file has 940"},
    {"model_wrong_accessor_type", 1,
     "scenes/model_wrong_accessor_type.json:9: object \"A\", component Model, field \"file\": "
     "models/wrong_accessor_type.gltf: mesh 0 primitive 0 indices (accessor 0): wrong accessor type "
     "VEC3, expected SCALAR"},
    {"near_zero", 1,
     "scenes/near_zero.json:9: object \"A\", component Camera, field \"near\": expected a number "
     "above 0, got the number"},
    {"negative_overflow_int", 1,
     "scenes/negative_overflow_int.json:9: object \"Canvas\", component Canvas, field "
     "\"drawOrder\": expected a whole nu"},
    {"not_an_object", 1,
     "scenes/not_an_object.json:1: a scene is an object {\"objects\": [...]}, got a list of 3"},
    {"not_json", 1,
     "scenes/not_json.json:2: parse error at line 2, column 16: syntax error while parsing object "
     "key - unexpected '"},
    {"number_overflow", 1, "scenes/number_overflow.json:3: the number 1e400 is too large"},
    {"object_not_object", 1,
     "scenes/object_not_object.json:4: a root object: expected an object definition {\"name\": "
     "...}, got the number 5"},
    {"objects_not_list", 1,
     "scenes/objects_not_list.json:2: expected a list of objects, got an object"},
    {"position_short", 1,
     "scenes/position_short.json:6: object \"A\", position: expected a list of 3 numbers, got a "
     "list of 2"},
    {"position_text", 1,
     "scenes/position_text.json:6: object \"A\", position: expected a list of 3 numbers, got the "
     "text \"here\""},
    {"reference_resolution_zero", 1,
     "scenes/reference_resolution_zero.json:9: object \"Canvas\", component Canvas, field "
     "\"designSize\": expec"},
    {"reference_to_nothing", 1,
     "scenes/reference_to_nothing.json:9: object \"A\", component Button, field \"onClick\": end "
     "action 0: no object or "},
    {"scene_name_number", 1,
     "scenes/scene_name_number.json:2: the scene's name is a text, got the number 3"},
    {"section_bad", 1,
     "scenes/section_bad.json:3: section \"render\": fog: expected an object or false, got the "
     "text \"thick\""},
    {"slash_name", 1,
     "scenes/slash_name.json:5: a root object: a name is a text, not empty, without '/'; got the "
     "text \"a/b\""},
    {"sound_file_broken", 1,
     "scenes/sound_file_broken.json:9: object \"A\", component AudioSource, field \"clip\": "
     "tests/corpus/sounds/broken.j"},
    {"sound_recipe_deep", 1, "scenes/sound_recipe_deep.json:3: values nest deeper than 256 levels"},
    {"sound_recipe_unknown", 1,
     "scenes/sound_recipe_unknown.json:9: object \"A\", component AudioSource, field \"clip\": "
     "unknown recipe \"kazoo\" (k"},
    {"sound_wav_device_link", 1,
     "scenes/sound_wav_device_link.json:9: object \"A\", component AudioSource, field \"clip\": "
     "the sound file \"sounds/z"},
    {"sound_wav_not_wav", 1,
     "scenes/sound_wav_not_wav.json:9: object \"A\", component AudioSource, field \"clip\": "
     "tests/corpus/sounds/not_a.wa"},
    {"sphere_radius_zero", 1,
     "scenes/sphere_radius_zero.json:9: object \"A\", component SphereCollider, field \"radius\": "
     "expected a number abov"},
    {"spot_angle_over_180", 1,
     "scenes/spot_angle_over_180.json:9: object \"A\", component Light, field \"coneAngle\": "
     "expected a number above 0 a"},
    {"tag_number", 1,
     "scenes/tag_number.json:6: object \"A\": expected a tag text, got the number 3"},
    {"template_broken", 1,
     "templates/broken.json:3: object \"Broken\", component Light, field \"range\": expected a "
     "number at least 0, got th"},
    {"template_device_link", 1,
     "scenes/template_device_link.json:5: a root object: no template named \"zero.json\""},
    {"template_missing", 1,
     "scenes/template_missing.json:5: a root object: no template named \"ghost\""},
    {"template_path_escape", 1,
     "scenes/template_path_escape.json:5: a root object: no template named \"../../secret.json\""},
    {"template_self", 1,
     "templates/loop_b.json:2: a root object: the template \"loop_a\" uses itself (loop_a -> "
     "loop_b -> loop_a)"},
    {"texture_escape", 1,
     "scenes/texture_escape.json:10: object \"A\", component Model, field \"texture\": texture "
     "\"../../../etc/pass"},
    {"texture_missing", 1,
     "scenes/texture_missing.json:10: object \"A\", component Model, field \"texture\": texture "
     "\"nothere.png\" is "},
    {"truncated", 1,
     "scenes/truncated.json:2: parse error at line 2, column 15: syntax error while parsing object "
     "- unexpected end "},
    {"unknown_component", 1,
     "scenes/unknown_component.json:8: object \"A\": no component type named \"Cmaera\""},
    {"unknown_field", 1,
     "scenes/unknown_field.json:9: object \"A\", component Camera: no field \"fieldOfVeiw\""},
    {"unknown_object_key", 1,
     "scenes/unknown_object_key.json:6: object \"A\": unknown key \"colour\""},
    {"unknown_top_key", 1, "scenes/unknown_top_key.json:3: unknown key \"fgo\" in a scene"},
    {"volume_negative", 1,
     "scenes/volume_negative.json:9: object \"A\", component AudioSource, field \"volume\": "
     "expected a number at least 0"},
    {"playtests/deep_step", -1, "playtests/deep_step.json:2: values nest deeper than 256 levels"},
    {"playtests/dt_huge", -1,
     "playtests/dt_huge.json: \"dt\" needs a number from 0.0001 to 1 (seconds), got the number "
     "1e+300"},
    {"playtests/dt_tiny", -1,
     "playtests/dt_tiny.json: \"dt\" needs a number from 0.0001 to 1 (seconds), got the number "
     "1e-300"},
    {"playtests/duplicate_key", -1,
     "playtests/duplicate_key.json:2: the key \"steps\" appears twice in one object"},
    {"playtests/frames_wrap", -1,
     "playtests/frames_wrap.json: step 0: \"frames\" needs a whole number of at least 0 and at "
     "most 10000000, got the "},
    {"playtests/not_json", -1,
     "playtests/not_json.json:2: parse error at line 2, column 1: syntax error while parsing value "
     "- unexpected end "},
    {"playtests/screen_huge", -1,
     "playtests/screen_huge.json: \"screen\" needs [width, height] in pixels, each from 1 to "
     "16384"},
    {"playtests/seconds_huge", -1,
     "playtests/seconds_huge.json: step 0: \"seconds\" needs a number of at least 0 and at most "
     "1000000000, got the nu"},
    {"playtests/seed_wrap", -1,
     "playtests/seed_wrap.json: \"seed\" needs a whole number from 0 to 4294967295"},
    {"playtests/unknown_step", -1,
     "playtests/unknown_step.json: step 0: unknown step {\"wait\":1}"},
    {"playtests/wrong_option_type", -1,
     "playtests/wrong_option_type.json: step 0: \"tolerance\" needs a number of at least 0 and at "
     "most 100000000000000"},
};

// Splits at line feeds. A final one adds no empty entry, so two lines that each end in a line feed
// give 2, but a blank line between them does count, and empty text gives none. The answer
// therefore has to be free of blank lines and extra notices for the count to match.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The exit code cannot tell a crash from a refusal: AddressSanitizer by default ends the program
// with 1, the code of a refused scene, and the undefined behaviour checker by default prints its
// runtime error and lets the program go on. So the output is searched for the words such reports
// carry.
void ExpectNoCrash(const Outcome& o) {
  // "terminate called" is what the GNU C++ library prints for an uncaught exception. EXPECT goes
  // on after a hit, so one run shows every word found.
  for (const char* crash : {"Sanitizer", "runtime error", "terminate called", "Segmentation"})
    EXPECT_FALSE(o.Has(crash)) << o.output;
}

// Turns off leak detection alone; memory errors are still reported, and ExpectNoCrash looks for
// them.
const std::string kNoLeakChecks = "ASAN_OPTIONS=detect_leaks=0";  // the GL driver's, not ours

// Runs validate once for each scene with the corpus as the content folder, so the templates,
// sounds and models a scene names are looked up among the broken ones. The right exit code with
// too many lines fails as well: one fault must not set off follow-on errors.
TEST(MalformedCorpus, ValidateAnswersEachWithOneClearLinePerError) {
  int scenes = 0;
  for (const BrokenFile& file : kCorpus) {
    if (file.lines < 0) continue;
    SCOPED_TRACE(file.name);
    ++scenes;
    const Outcome o =
        Gloam(std::string("--data tests/corpus validate tests/corpus/scenes/") + file.name + ".json",
              kNoLeakChecks);
    EXPECT_EQ(o.exitCode, 1);
    const std::vector<std::string> lines = Lines(o.output);
    // ASSERT, not EXPECT: with no output, lines[0] below would read past the end. It also leaves
    // the whole test, so after one wrong count the remaining files go unchecked until that is put
    // right. The -1 of a playtest never reaches this comparison.
    ASSERT_EQ(static_cast<int>(lines.size()), file.lines) << o.output;
    // rfind with position 0 tries only the very start: it gives 0 on a match and npos otherwise,
    // without searching the rest. For bad_layer the line must begin with
    // "tests/corpus/scenes/bad_layer.json:6:".
    EXPECT_EQ(lines[0].rfind(std::string("tests/corpus/") + file.start, 0), 0u) << lines[0];
    // A message that quotes its input must shorten it, or huge_key's long run of k's would fill
    // the screen. 499 characters still pass, 500 do not. A failure shows the first 200 for the
    // same reason.
    for (const std::string& line : lines) EXPECT_LT(line.size(), 500u) << line.substr(0, 200);
    ExpectNoCrash(o);
  }
  // Guards the skip above: were scenes marked as playtests by mistake, or the list cut short, the
  // loop could pass with little checked.
  EXPECT_GE(scenes, 60);
}

// With the shipped content: files the corpus's own folder holds (templates, sounds) are then
// missing, which the run must refuse as clearly.
TEST(MalformedCorpus, TheHeadlessRunnerRefusesEachWithoutACrash) {
  for (const BrokenFile& file : kCorpus) {
    SCOPED_TRACE(file.name);
    // The sign picks everything that differs below: folder, option and exit code.
    const bool playtest = file.lines < 0;
    // bad_layer becomes tests/corpus/scenes/bad_layer.json, while playtests/dt_huge already has
    // its folder and becomes tests/corpus/playtests/dt_huge.json.
    const std::string path =
        std::string("tests/corpus/") + (playtest ? "" : "scenes/") + file.name + ".json";
    // One frame is enough, as the refusal has to come while loading. It also bounds a scene
    // accepted by mistake: the run would end after that frame with exit code 0, which the check
    // below catches.
    const Outcome o =
        Gloam("--headless --frames 1 " + std::string(playtest ? "--script " : "--scene ") + path,
              kNoLeakChecks);
    // A playtest that cannot be read is a malformed request, hence 2; a scene that cannot be
    // loaded is a failed run, hence 1. The output is cut to 300 characters to keep a failure
    // readable.
    EXPECT_EQ(o.exitCode, playtest ? 2 : 1) << o.output.substr(0, 300);
    // Checks just that the program itself speaks and names a corpus file. The start texts do not
    // carry over to this test: a template or sound looked up in another content folder can be
    // missing there instead of broken, and the message then differs from validate's.
    EXPECT_TRUE(o.Has("gloam: tests/corpus/")) << o.output.substr(0, 300);
    ExpectNoCrash(o);
  }
}

}  // namespace
