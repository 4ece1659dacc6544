#pragma once
// The run's time as the death and end screens show it: a time span "hh:mm:ss" with the hours
// dropped, so "mm:ss". Fractions of a second are cut off, not rounded.

#include <string>

namespace gloam::game {

std::string MinutesAndSeconds(double seconds);

}  // namespace gloam::game
