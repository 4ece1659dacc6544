#include "app/upgrade.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/file_write.h"
#include "engine/core/json_text.h"
#include "engine/reflect/old_names.h"

namespace gloam {

namespace {

// Where things are in a text already accepted as JSON: the spans of values, and of an object's
// members. Nesting is bounded by ParseJsonText, so the recursion is too.
struct Span {
  std::size_t begin = 0, end = 0;
};
struct Member {
  Span key, value;  // the key with its quotes
};

class JsonSpans {
 public:
  explicit JsonSpans(std::string_view text) : text_(text) {}

  std::size_t SkipSpace(std::size_t at) const {
    while (at < text_.size() &&
           (text_[at] == ' ' || text_[at] == '\t' || text_[at] == '\n' || text_[at] == '\r'))
      ++at;
    return at;
  }

  // The value that starts at `at`, after any space.
  Span Value(std::size_t at) const {
    at = SkipSpace(at);
    const char c = text_[at];
    if (c == '"') return {at, StringEnd(at)};
    if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      std::size_t p = SkipSpace(at + 1);
      while (text_[p] != close) {
        if (c == '{') p = SkipSpace(Value(p).end) + 1;  // the key and its ':'
        p = SkipSpace(Value(p).end);
        if (text_[p] == ',') p = SkipSpace(p + 1);
      }
      return {at, p + 1};
    }
    std::size_t p = at;
    while (p < text_.size() && text_[p] != ',' && text_[p] != '}' && text_[p] != ']' &&
           text_[p] != ' ' && text_[p] != '\t' && text_[p] != '\n' && text_[p] != '\r')
      ++p;
    return {at, p};
  }

  std::vector<Member> Members(Span object) const {
    std::vector<Member> out;
    std::size_t p = SkipSpace(object.begin + 1);
    while (text_[p] != '}') {
      Member m;
      m.key = Value(p);
      m.value = Value(SkipSpace(m.key.end) + 1);
      out.push_back(m);
      p = SkipSpace(m.value.end);
      if (text_[p] == ',') p = SkipSpace(p + 1);
    }
    return out;
  }

  std::vector<Span> Elements(Span array) const {
    std::vector<Span> out;
    std::size_t p = SkipSpace(array.begin + 1);
    while (text_[p] != ']') {
      out.push_back(Value(p));
      p = SkipSpace(out.back().end);
      if (text_[p] == ',') p = SkipSpace(p + 1);
    }
    return out;
  }

  std::string_view Text(Span s) const { return text_.substr(s.begin, s.end - s.begin); }

 private:
  std::size_t StringEnd(std::size_t open) const {
    std::size_t p = open + 1;
    while (text_[p] != '"') p += text_[p] == '\\' ? 2 : 1;
    return p + 1;
  }

  std::string_view text_;
};

struct Edit {
  std::size_t at = 0, length = 0;
  std::string text;
};

std::string Apply(std::string_view text, std::vector<Edit> edits) {
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
  std::string out(text);
  for (const Edit& e : edits) out.replace(e.at, e.length, e.text);
  return out;
}

// Objects with the old main camera tag lose it, and their Camera components become main.
class MainCameraTags {
 public:
  explicit MainCameraTags(const JsonSpans& spans) : spans_(spans) {}

  std::vector<Edit> Find(Span root) {
    Visit(root);
    return std::move(edits_);
  }

 private:
  const Member* Find(const std::vector<Member>& members, std::string_view quotedKey) const {
    for (const Member& m : members)
      if (spans_.Text(m.key) == quotedKey) return &m;
    return nullptr;
  }

  void Visit(Span value) {
    const char c = spans_.Text(value).front();
    if (c == '[')
      for (Span element : spans_.Elements(value)) Visit(element);
    if (c != '{') return;
    const std::vector<Member> members = spans_.Members(value);
    for (std::size_t i = 0; i < members.size(); ++i) {
      const Member& m = members[i];
      if (spans_.Text(m.key) == "\"tag\"" && spans_.Text(m.value) == Quoted(kOldMainCameraTag)) {
        Untag(members, i);
        MarkCameras(members);
      }
      Visit(m.value);
    }
  }

  // Drops the member with the comma and space that part it from its neighbour: the one before,
  // so that the line breaks after it stay where they were.
  void Untag(const std::vector<Member>& members, std::size_t i) {
    Span cut{members[i].key.begin, members[i].value.end};
    if (i > 0)
      cut.begin = members[i - 1].value.end;
    else if (i + 1 < members.size())
      cut.end = members[i + 1].key.begin;
    edits_.push_back({cut.begin, cut.end - cut.begin, ""});
  }

  void MarkCameras(const std::vector<Member>& members) {
    const Member* components = Find(members, "\"components\"");
    if (!components || spans_.Text(components->value).front() != '[') return;
    for (Span component : spans_.Elements(components->value)) {
      if (spans_.Text(component).front() != '{') continue;
      const std::vector<Member> fields = spans_.Members(component);
      const Member* type = Find(fields, "\"type\"");
      if (!type || spans_.Text(type->value) != "\"Camera\"") continue;
      if (const Member* main = Find(fields, "\"main\""))
        edits_.push_back({main->value.begin, main->value.end - main->value.begin, "true"});
      else
        edits_.push_back({type->value.end, 0, ", \"main\": true"});
    }
  }

  const JsonSpans& spans_;
  std::vector<Edit> edits_;
};

// Every identifier inside a JSON text that the table names, replaced by its new name. The tag
// is left to MainCameraTags, which knows what stands in its place.
std::string RenameInTexts(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t p = 0;
  while (p < text.size()) {
    if (text[p] != '"') {
      out += text[p++];
      continue;
    }
    out += text[p++];
    while (text[p] != '"') {
      if (text[p] == '\\') {
        // An escape is no part of a name: "\nTime" holds the name "Time", not "nTime".
        const std::size_t length = text[p + 1] == 'u' ? 6 : 2;
        out.append(text.substr(p, length));
        p += length;
        continue;
      }
      if (!IsNameChar(text[p])) {
        out += text[p++];
        continue;
      }
      std::size_t end = p;
      while (IsNameChar(text[end])) ++end;
      const std::string_view name = text.substr(p, end - p);
      const OldName* old = FindOldName(name, text.substr(end));
      if (old && old->old != kOldMainCameraTag) {
        out += old->now;
        p = end + old->qualifier.size();
      } else {
        out += name;
        p = end;
      }
    }
    out += text[p++];
  }
  return out;
}

// A recording is JSON lines, one document a line, the first holding "gloamRecording"
// (app/recording.h): each line is upgraded alone.
bool IsRecording(std::string_view text) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) return false;
  try {
    const Json first = ParseJsonText(text.substr(0, end)).data;
    return first.is_object() && first.contains("gloamRecording");
  } catch (const JsonTextError&) {
    return false;
  }
}

std::string UpgradeLines(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    out += UpgradeText(text.substr(0, end));
    if (end < text.size()) out += '\n';
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return out;
}

std::string UpgradeFile(const std::string& file, bool& changed) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(file, error);
  if (error || !std::filesystem::exists(status)) return "no such file";
  if (std::filesystem::is_symlink(status)) return "a link: upgrade the file it points to";
  if (!std::filesystem::is_regular_file(status)) return "not a regular file";
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return "cannot read the file";
  std::string upgraded;
  try {
    upgraded = IsRecording(text) ? UpgradeLines(text) : UpgradeText(text);
  } catch (const JsonTextError& e) {
    return e.what();
  }
  changed = upgraded != text;
  // Written beside and renamed over (files::AtomicFile): a reader sees the old file or the new one.
  std::string why;
  if (changed && !files::WriteWholeFile(file, upgraded, why)) return why;
  return {};
}

}  // namespace

std::string UpgradeText(std::string_view text) {
  ParseJsonText(text);  // throws for a text that is not JSON, before anything is changed
  const JsonSpans spans(text);
  const std::string untagged = Apply(text, MainCameraTags(spans).Find(spans.Value(0)));
  std::string renamed = RenameInTexts(untagged);
  try {
    ParseJsonText(renamed);
  } catch (const JsonTextError& e) {
    // Old and new names side by side in one object: which to keep is the designer's choice.
    throw JsonTextError(e.line, std::string("with the new names, ") + e.what());
  }
  return renamed;
}

int UpgradeFiles(const std::vector<std::string>& files, std::ostream& out) {
  int failed = 0;
  for (const std::string& file : files) {
    bool changed = false;
    const std::string error = UpgradeFile(file, changed);
    if (!error.empty()) {
      out << file << ": error: " << error << "\n";
      ++failed;
    } else {
      out << file << (changed ? ": upgraded" : ": already current") << "\n";
    }
  }
  return failed ? 1 : 0;
}

}  // namespace gloam
