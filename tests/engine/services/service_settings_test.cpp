// Service settings from text (the command line's --service) and from the environment.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services.h"

namespace gloam {
namespace {

class ServiceSettingsTest : public ::testing::Test {
 protected:
  // No test calls it: it is here because building a World resets the static settings, so one
  // test's changes do not reach the next.
  World world;  // settings back at their defaults
};

TEST_F(ServiceSettingsTest, TextSetsEachKindOfSetting) {
  // Apply returns an empty string on success and the reason for a refusal otherwise.
  EXPECT_EQ(ServiceSettings::Apply("adGameId=12345"), "");
  EXPECT_EQ(ServiceSettings::adGameId, "12345") << "a text stays a text, digits or not";
  EXPECT_EQ(ServiceSettings::Apply("adInitSeconds=2.5"), "");
  EXPECT_FLOAT_EQ(ServiceSettings::adInitSeconds, 2.5f);
  EXPECT_EQ(ServiceSettings::Apply("adSupported=false"), "");
  EXPECT_FALSE(ServiceSettings::adSupported);
  EXPECT_EQ(ServiceSettings::Apply("adLoadError=NoFill"), "");
  EXPECT_EQ(ServiceSettings::adLoadError, ServiceError::NoFill);
  // Just the first equals sign separates name from value; later ones, and the spaces around them,
  // belong to the value.
  EXPECT_EQ(ServiceSettings::Apply("adLoadMessage=nothing = here"), "");
  EXPECT_EQ(ServiceSettings::adLoadMessage, "nothing = here");
}

TEST_F(ServiceSettingsTest, BadTextIsRefusedWithAReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"adGameId", "expected NAME=VALUE"},
      {"adColour=red", "no service setting \"adColour\" (known: adGameId,"},
      {"adInitSeconds=soon", "service setting adInitSeconds needs float"},
      {"adLoadError=Gremlins", "service setting adLoadError needs one of \"None\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Looks for a fragment, so the list of known names in the adColour message can grow without
    // breaking this case.
    EXPECT_NE(ServiceSettings::Apply(c.text).find(c.reason), std::string::npos)
        << ServiceSettings::Apply(c.text);
  }
  // The refused "Gremlins" must leave the setting as it was.
  EXPECT_EQ(ServiceSettings::adLoadError, ServiceError::None);
}

TEST_F(ServiceSettingsTest, TheEnvironmentIsTheGameIdentifierWhenItHasOne) {
  ::setenv(ServiceSettings::kAdGameIdVariable, "", 1);
  // A variable that is set but empty counts as absent, so the default identifier stays. The
  // variable is removed again at the end because it belongs to the whole process and would reach
  // later tests.
  ServiceSettings::ReadEnvironment();
  EXPECT_EQ(ServiceSettings::adGameId, ServiceSettings::kDefaultAdGameId);
  ::setenv(ServiceSettings::kAdGameIdVariable, "from-env", 1);
  ServiceSettings::ReadEnvironment();
  EXPECT_EQ(ServiceSettings::adGameId, "from-env");
  ::unsetenv(ServiceSettings::kAdGameIdVariable);
}

}  // namespace
}  // namespace gloam
