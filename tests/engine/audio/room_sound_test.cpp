// A room as level data writes it: every key optional, each error naming the key, and blends
// that move every figure in proportion.
#include "audio_fixture.h"
#include "engine/reflect/field_traits.h"

namespace gloam {
namespace {

TEST(RoomSound, ReadsWhatItWritesAndNamesTheKeyAtFault) {
  RoomSound cellar;
  // Only these two figures leave their defaults, so the comparison after the trip through JSON
  // fails if either one is dropped on the way out or back.
  cellar.decay = 2.9f;
  cellar.send = 0.6f;
  EXPECT_EQ(RoomSound::FromJson(cellar.ToJson(), "room"), cellar);
  EXPECT_EQ(RoomSound::FromJson(Json::object(), "room"), RoomSound{}) << "a dry room by default";
  const struct {
    const char* json;
    const char* message;
  } bad[] = {
      {R"([1])", "zones[1].room: expected a room object, got a list"},
      {R"({"decay": 30})", "zones[1].room.decay: must lie between 0.1 and 20, got 30"},
      {R"({"send": "lots"})", "zones[1].room.send: expected a number, got the text"},
      {R"({"echo": 1})", "zones[1].room: unknown key \"echo\" (known: decay, send, damping"},
  };
  // Each message is only a fragment of the real one: the list of known keys, for instance, is cut
  // off after damping. That is why the match looks for a substring.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.json);
    try {
      (void)RoomSound::FromJson(Json::parse(c.json), "zones[1].room");
      ADD_FAILURE() << "no error";
    } catch (const ValueError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
    }
  }
}

TEST(RoomSound, ABlendMovesEveryFigureInProportion) {
  RoomSound a, b;
  b.decay = 3.5f;
  b.send = 1;
  b.lateDelay = 0.031f;
  // With default figures in a, a quarter of the way from decay 1.5 to 3.5 is 2.0, and from send 0
  // to 1 is 0.25.
  const RoomSound quarter = RoomSound::Blend(a, b, 0.25f);
  EXPECT_FLOAT_EQ(quarter.decay, 1.5f + 0.25f * 2);
  EXPECT_FLOAT_EQ(quarter.send, 0.25f);
  EXPECT_FLOAT_EQ(quarter.lateDelay, 0.011f + 0.25f * 0.02f);
  // At weight 1 the comparison is exact, so the blend must land on b without a rounding remainder.
  EXPECT_EQ(RoomSound::Blend(a, b, 1), b);
}

}  // namespace
}  // namespace gloam
