#include "engine/services/service_settings.h"

#include <cstdlib>

#include "engine/reflect/field_traits.h"

namespace gloam {

GLOAM_DESCRIBE(ServiceSettings, void) {
  r.ClassWide("adGameId", &ServiceSettings::adGameId);
  r.ClassWide("adSupported", &ServiceSettings::adSupported);
  r.ClassWide("adInitSeconds", &ServiceSettings::adInitSeconds);
  r.ClassWide("adLoadSeconds", &ServiceSettings::adLoadSeconds);
  r.ClassWide("adCardSeconds", &ServiceSettings::adCardSeconds);
  r.ClassWide("adInitError", &ServiceSettings::adInitError);
  r.ClassWide("adInitMessage", &ServiceSettings::adInitMessage);
  r.ClassWide("adLoadError", &ServiceSettings::adLoadError);
  r.ClassWide("adLoadMessage", &ServiceSettings::adLoadMessage);
  r.ClassWide("adShowError", &ServiceSettings::adShowError);
  r.ClassWide("adShowMessage", &ServiceSettings::adShowMessage);
  r.ClassWide("servicesInitSeconds", &ServiceSettings::servicesInitSeconds);
  r.ClassWide("servicesInitError", &ServiceSettings::servicesInitError);
  r.ClassWide("servicesInitMessage", &ServiceSettings::servicesInitMessage);
}

std::string ErrorName(ServiceError error) {
  return FieldTraits<ServiceError>::ToJson(error).get<std::string>();
}

void ServiceSettings::ReadEnvironment() {
  if (const char* id = std::getenv(kAdGameIdVariable); id && *id) adGameId = id;
}

std::string ServiceSettings::Apply(std::string_view assignment) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) return "expected NAME=VALUE, got \"" + std::string(assignment) + "\"";
  const std::string name(assignment.substr(0, equals));
  const std::string text(assignment.substr(equals + 1));
  const FieldInfo* field = StaticClass().FindField(name);
  if (!field) {
    std::string known;
    for (const FieldInfo* f : StaticClass().Fields()) known += (known.empty() ? "" : ", ") + f->name;
    return "no service setting \"" + name + "\" (known: " + known + ")";
  }
  // Texts are taken as written; numbers and true/false as JSON.
  try {
    field->access->Set(nullptr, Json(text), NoObjects());
    return {};
  } catch (const ValueError&) {
  }
  try {
    field->access->Set(nullptr, Json::parse(text), NoObjects());
    return {};
  } catch (const Json::parse_error&) {
  } catch (const ValueError&) {
  }
  return "service setting " + name + " needs " + field->typeName() + ", got \"" + text + "\"";
}

}  // namespace gloam
