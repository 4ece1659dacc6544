/*
 * Looks up retired identifiers in a fixed table and words a hint that gives the current name. A
 * search through free text cuts it into whole names and hands each one, with the text right after
 * it, to the single-name lookup, which compares both with the table. The table is constant and
 * nothing else is kept between calls, so the functions can be called in any order.
 */
#include "engine/reflect/old_names.h"

#include <array>

namespace gloam {

namespace {

// An entry with a third string matches only when that text directly follows the name: "Camera"
// counts in "Camera::Main" but not alone. Lookup takes the first match, so among entries sharing
// an old name, one without a qualifier must come last or it hides the others.
constexpr std::array kOldNames = {
    // Objects and components.
    OldName{"MeshRenderer", "Model"},
    OldName{"isTrigger", "volume"},
    OldName{"anchorMin", "anchorFrom"},
    OldName{"anchorMax", "anchorTo"},
    OldName{"anchoredPosition", "offset"},
    OldName{"sizeDelta", "size"},
    OldName{"SetActive", "Activate"},
    OldName{"activeSelf", "active"},
    OldName{"activeInHierarchy", "live"},
    OldName{"IsActiveAndEnabled", "Live"},
    OldName{"GetComponent", "Get"},
    OldName{"GetComponents", "GetAll"},
    OldName{"GetComponentInChildren", "FindBelow"},
    OldName{"Instantiate", "Spawn"},
    OldName{"OnTriggerEnter", "OnEnter"},
    OldName{"OnTriggerExit", "OnLeave"},
    OldName{"CompareTag", "HasTag"},
    OldName{"SendMessage", "Deliver"},
    OldName{"MainCamera", "main"},
    OldName{"Camera", "Camera::Viewer", "::Main"},
    // The clock.
    OldName{"Time", "Clock::", "::"},
    OldName{"deltaTime", "frameTime"},
    OldName{"unscaledDeltaTime", "realFrameTime"},
    OldName{"timeScale", "scale"},
    OldName{"timeSinceSceneLoad", "sceneTime"},
    OldName{"unscaledTime", "realTime"},
    // Platform and physics.
    OldName{"RuntimePlatform", "PlatformKind"},
    OldName{"isKinematic", "kinematic"},
    OldName{"useGravity", "gravity"},
    OldName{"skinWidth", "contactGap"},
    OldName{"slopeLimit", "maxSlope"},
    OldName{"stepOffset", "stepHeight"},
    OldName{"stoppingDistance", "stopDistance"},
    OldName{"autoBraking", "slowsToStop"},
    // Services.
    OldName{"InitializeAsync", "Start"},
    OldName{"InitializationOptions", "StartOptions"},
    OldName{"EnvironmentName", "environment"},
    OldName{"OnAdLoaded", "Loaded"},
    OldName{"OnAdFailedToLoad", "LoadFailed"},
    // Drawing, light, sound and the user interface.
    OldName{"spotAngle", "coneAngle"},
    OldName{"playOnStart", "playAtStart"},
    OldName{"raycastTarget", "tappable"},
    OldName{"scaleMode", "scaling"},
    OldName{"constantPixelSize", "fixed"},
    OldName{"scaleWithScreenSize", "fitScreen"},
    OldName{"referenceResolution", "designSize"},
    OldName{"matchWidthOrHeight", "heightWeight"},
    OldName{"sortOrder", "drawOrder"},
    OldName{"ScreenPointToRay", "RayThroughScreen"},
    OldName{"ViewportPointToRay", "RayThroughView"},
    OldName{"ScreenToViewportPoint", "ScreenToView"},
    OldName{"ViewportToScreenPoint", "ViewToScreen"},
    OldName{"WorldToViewportPoint", "WorldToView"},
    OldName{"ScreenPointToLocalPointInRectangle", "ScreenToLocal"},
    OldName{"RectangleContainsScreenPoint", "ContainsScreenPoint"},
};

// Whether `after` starts with the qualifier, and a qualifier ending in a name ends there too.
bool Qualifies(std::string_view qualifier, std::string_view after) {
  if (!after.starts_with(qualifier)) return false;
  // "::Main" must not match the start of "::MainLight", so the character after it is checked. "::"
  // ends in no name character and accepts whatever follows, as in "Time::deltaTime". An empty
  // qualifier accepts any text.
  const bool endsInName = !qualifier.empty() && IsNameChar(qualifier.back());
  return !endsInName || after.size() == qualifier.size() || !IsNameChar(after[qualifier.size()]);
}

}  // namespace

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::span<const OldName> OldNames() { return kOldNames; }

// The result points into the constant table, so it stays valid and must not be freed; nullptr
// means no entry fits.
const OldName* FindOldName(std::string_view identifier, std::string_view after) {
  for (const OldName& name : kOldNames)
    if (name.old == identifier && Qualifies(name.qualifier, after)) return &name;
  return nullptr;
}

std::string RenameHint(std::string_view name, std::string_view after) {
  const OldName* found = FindOldName(name, after);
  if (!found) return {};
  // The leading space lets the hint be appended straight to a message; without a match the result
  // is empty.
  return " (\"" + std::string(found->old) + std::string(found->qualifier) + "\" is now \"" +
         std::string(found->now) + "\": run gloam upgrade on the file)";
}

std::string RenameHintIn(std::string_view text) {
  for (std::size_t p = 0; p < text.size();) {
    if (!IsNameChar(text[p])) {
      ++p;
      continue;
    }
    // Taking the whole run of name characters keeps "isTriggered" from matching "isTrigger".
    std::size_t end = p;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    // Only the first hit is reported: "Time::deltaTime" yields the hint for "Time::", not the one
    // for "deltaTime".
    if (std::string hint = RenameHint(text.substr(p, end - p), text.substr(end)); !hint.empty())
      return hint;
    p = end;
  }
  return {};
}

}  // namespace gloam
