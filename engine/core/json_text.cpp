#include "engine/core/json_text.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace gloam {

namespace {

// A position in a JSON text that the parser accepted. Reads past the end as '\0', which ends
// every loop; lines are counted only when asked for.
class JsonCursor {
 public:
  explicit JsonCursor(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte order mark, as the parser allows
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  char Next() { return AtEnd() ? '\0' : text_[pos_++]; }
  int Line() const { return LineAt(text_, pos_); }

  void SkipSpace() {
    while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') ++pos_;
  }

  // Reads `"key" :` and returns the key with its escapes decoded.
  std::string ReadKey() {
    SkipSpace();
    const std::size_t start = std::min(pos_, text_.size());
    SkipString();
    const std::string_view raw = text_.substr(start, std::min(pos_, text_.size()) - start);
    SkipSpace();
    ++pos_;  // ':'
    if (raw.size() >= 2 && raw.find('\\') == std::string_view::npos)
      return std::string(raw.substr(1, raw.size() - 2));
    const Json decoded = Json::parse(raw, nullptr, false);
    return decoded.is_string() ? decoded.get<std::string>() : std::string(raw);
  }

  // Past the closing quote; JSON strings hold no raw line breaks.
  void SkipString() {
    ++pos_;
    while (!AtEnd() && Peek() != '"') pos_ += Peek() == '\\' ? 2 : 1;
    ++pos_;
  }

  void SkipScalar() {
    for (char c = Peek(); c != '\0' && c != ',' && c != '}' && c != ']' && c != ' ' && c != '\t' &&
                          c != '\n' && c != '\r';
         c = Peek())
      ++pos_;
  }

  // Past the whole value that starts here.
  void SkipValue() {
    if (Peek() == '"') return SkipString();
    if (Peek() != '{' && Peek() != '[') return SkipScalar();
    std::size_t depth = 0;
    do {
      const char c = Peek();
      if (c == '"') {
        SkipString();
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++pos_;
    } while (depth > 0 && !AtEnd());
  }

  // From the start of an object or array to the start of its member `token` (a key, or an index
  // in decimal); false, staying at the container, when it has no such member.
  bool Enter(const std::string& token) {
    const std::size_t container = pos_;
    const bool isObject = Peek() == '{';
    if (!isObject && Peek() != '[') return false;
    ++pos_;
    SkipSpace();
    for (std::size_t index = 0; Peek() != '}' && Peek() != ']' && !AtEnd(); ++index) {
      const bool found = isObject ? ReadKey() == token : std::to_string(index) == token;
      SkipSpace();
      if (found) return true;
      SkipValue();
      SkipSpace();
      if (Peek() != ',') break;
      ++pos_;
      SkipSpace();
    }
    pos_ = container;
    return false;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Refuses what the parser lets through: nesting deeper than kMaxJsonDepth and a key given twice
// in one object, at the line of the value concerned. Walks with an explicit stack rather than
// recursion, and keeps the keys of the objects still open only.
void CheckNestingAndKeys(std::string_view text) {
  JsonCursor at(text);
  struct Open {
    bool isObject;
    std::unordered_set<std::string> keys;
  };
  std::vector<Open> open;
  open.reserve(kMaxJsonDepth);
  std::string key;  // of the value to read next, when open.back() is an object
  bool wantValue = true;
  while (true) {
    at.SkipSpace();
    if (at.AtEnd()) return;
    if (wantValue) {
      if (!open.empty() && open.back().isObject && !open.back().keys.insert(key).second)
        throw JsonTextError(at.Line(), "the key " + Quoted(key) + " appears twice in one object");
      const char c = at.Peek();
      wantValue = false;
      if (c == '{' || c == '[') {
        at.Next();
        at.SkipSpace();
        if (at.Peek() == '}' || at.Peek() == ']') {
          at.Next();
          continue;
        }
        if (open.size() == kMaxJsonDepth)
          throw JsonTextError(at.Line(), "values nest deeper than " + std::to_string(kMaxJsonDepth) +
                                             " levels");
        open.push_back({c == '{', {}});
        if (c == '{') key = at.ReadKey();
        wantValue = true;
      } else {
        at.SkipValue();
      }
      continue;
    }
    if (open.empty()) return;
    if (at.Next() == ',') {
      if (open.back().isObject) key = at.ReadKey();
      wantValue = true;
    } else {
      open.pop_back();  // '}' or ']'
    }
  }
}

// Catches the parser's error with its position, which the exceptions of some errors (a number
// overflow) do not carry.
class PositionedSax : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit PositionedSax(Json& out) : json_sax_dom_parser(out, false) {}
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& e) {
    position_ = position;
    if (e.id == 406) {
      message_ = "the number " + Excerpt(token) + " is too large";
      return false;
    }
    // Drop the "[json.exception.parse_error.101] " prefix; the rest says where the parser stopped.
    std::string what = e.what();
    if (const std::size_t close = what.find("] "); what.starts_with("[") && close != what.npos)
      what.erase(0, close + 2);
    message_ = Excerpt(what, 240);
    return false;
  }
  std::size_t Position() const { return position_; }
  const std::string& Message() const { return message_; }

 private:
  std::size_t position_ = 0;
  std::string message_;
};

// Lone "\r" line ends become "\n", for the parser's line count. JSON texts hold no raw control
// characters inside strings, so this changes no value.
std::string NormalisedLineEnds(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] == '\r' && (i + 1 == out.size() || out[i + 1] != '\n')) out[i] = '\n';
  return out;
}

}  // namespace

JsonText ParseJsonText(std::string_view raw) {
  std::string text = NormalisedLineEnds(raw);
  JsonText out;
  PositionedSax sax(out.data);
  if (!Json::sax_parse(text, &sax)) {
    const std::size_t offset = sax.Position() > 0 ? sax.Position() - 1 : 0;
    throw JsonTextError(LineAt(text, offset), sax.Message());
  }
  CheckNestingAndKeys(text);
  out.lines = JsonLines(std::move(text));
  return out;
}

int JsonLines::LineOf(const JsonPointer& at) const {
  std::vector<std::string> tokens;
  for (JsonPointer rest = at; !rest.empty(); rest.pop_back()) tokens.push_back(rest.back());
  JsonCursor cursor(text_);
  cursor.SkipSpace();
  for (auto token = tokens.rbegin(); token != tokens.rend(); ++token)
    if (!cursor.Enter(*token)) break;
  return cursor.Line();
}

int LineAt(std::string_view text, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
      ++line;
  return line;
}

}  // namespace gloam
