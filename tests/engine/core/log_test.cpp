#include "engine/core/services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloam {
namespace {

TEST(Log, ALongSessionKeepsBoundedHistoryAndStillFindsWhatItPrinted) {
  Log log;
  std::vector<std::string> echoed;
  log.SetEcho([&echoed](const std::string& line) {
    if (echoed.size() < 2) echoed.push_back(line);
  });
  log.Line("Detected GPU: none");
  log.Warning("Animator on \"Door\": no bool parameter \"open\"");
  const int frames = 300000;
  for (int i = 0; i < frames; ++i) log.Line(i % 2 ? "footstep" : "breath");
  for (int i = 0; i < 3 * static_cast<int>(Log::kRecentLines); ++i) log.Line("tick " + std::to_string(i));

  EXPECT_EQ(log.Count(), 2u + frames + 3 * Log::kRecentLines);
  EXPECT_LE(log.Lines().size(), 2 * Log::kRecentLines);
  EXPECT_GE(log.Lines().size(), Log::kRecentLines);
  EXPECT_EQ(log.Lines().back(), "tick " + std::to_string(3 * Log::kRecentLines - 1));
  for (const char* text : {"Detected GPU", "warning: Animator on", "footstep", "tick 0", "tick 5999"})
    EXPECT_TRUE(log.Contains(text)) << text;
  EXPECT_FALSE(log.Contains("monster"));
  EXPECT_EQ(echoed[1], "warning: Animator on \"Door\": no bool parameter \"open\"");
}

TEST(Log, DistinctTextsBeyondTheBudgetAreForgottenOldestKept) {
  Log log;
  const std::string big(1 << 20, 'x');
  for (int i = 0; i < 20; ++i) log.Line(std::to_string(i) + big);
  for (std::size_t i = 0; i < 2 * Log::kRecentLines; ++i) log.Line("later");
  EXPECT_TRUE(log.Contains("0xxx"));   // kept among the known texts
  EXPECT_FALSE(log.Contains("19xx"));  // past the budget and out of the recent lines
  log.Clear();
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_FALSE(log.Contains("0xxx"));
}

// A program that sets the echo once its World is made still sees the lines the World's systems
// logged while it was being made, in order, and then every later line once.
TEST(Log, TheEchoGetsEarlierLinesFirstThenEachNewLineOnce) {
  Log log;
  log.Line("made");
  log.Line("device");
  std::vector<std::string> echoed;
  log.SetEcho([&](const std::string& line) { echoed.push_back(line); });
  log.Line("frame");
  EXPECT_EQ(echoed, (std::vector<std::string>{"made", "device", "frame"}));
  EXPECT_EQ(log.Lines(), echoed);
}

}  // namespace
}  // namespace gloam
