#include "engine/core/json_text.h"

#include <algorithm>

namespace gloam {

// Walks the text with an explicit stack rather than recursion. Reads past the end as '\0',
// which ends every loop.
class JsonLineScanner {
 public:
  JsonLineScanner(std::string_view text, JsonLines& out) : text_(text), out_(out) {}

  void Run() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte order mark, as the parser allows
    struct Open {
      std::size_t value;
      bool isObject;
      std::size_t count;
    };
    std::vector<Open> open;
    open.reserve(kMaxJsonDepth);
    std::string token;  // of the value to read next, below open.back()
    bool wantValue = true;
    while (true) {
      SkipSpace();
      if (AtEnd()) return;
      if (wantValue) {
        const std::size_t value = Record(open.empty() ? nullptr : &open.back().value, token);
        const char c = text_[pos_];
        wantValue = false;
        if (c == '{' || c == '[') {
          ++pos_;
          SkipSpace();
          if (Peek() == '}' || Peek() == ']') {
            ++pos_;
            continue;
          }
          if (open.size() == kMaxJsonDepth)
            throw JsonTextError(line_, "values nest deeper than " + std::to_string(kMaxJsonDepth) +
                                           " levels");
          open.push_back({value, c == '{', 0});
          token = c == '{' ? ReadKey() : "0";
          wantValue = true;
        } else if (c == '"') {
          SkipString();
        } else {
          SkipScalar();
        }
        continue;
      }
      if (open.empty()) return;
      if (text_[pos_++] == ',') {
        Open& container = open.back();
        ++container.count;
        token = container.isObject ? ReadKey() : std::to_string(container.count);
        wantValue = true;
      } else {
        open.pop_back();  // '}' or ']'
      }
    }
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  std::size_t Record(const std::size_t* parent, const std::string& token) {
    const std::size_t value = out_.lines_.size();
    out_.lines_.push_back(line_);
    if (parent && !out_.children_.emplace(std::pair(*parent, token), value).second)
      throw JsonTextError(line_, "the key " + Quoted(token) + " appears twice in one object");
    return value;
  }

  void SkipSpace() {
    while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') {
      if (Peek() == '\n') ++line_;
      ++pos_;
    }  // the text is normalised to "\n" line ends before it is scanned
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

  std::string_view text_;
  JsonLines& out_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

namespace {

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
  const std::string text = NormalisedLineEnds(raw);
  JsonText out;
  PositionedSax sax(out.data);
  if (!Json::sax_parse(text, &sax)) {
    const std::size_t offset = sax.Position() > 0 ? sax.Position() - 1 : 0;
    throw JsonTextError(LineAt(text, offset), sax.Message());
  }
  JsonLineScanner(text, out.lines).Run();
  return out;
}

int JsonLines::LineOf(const JsonPointer& at) const {
  if (lines_.empty()) return 1;
  // Walk the pointer's tokens ("/a~1b/0" holds "a/b" and "0") down from the whole text.
  const std::string pointer = at.to_string();
  std::size_t value = 0;
  for (std::size_t start = 0; start < pointer.size();) {
    const std::size_t end = std::min(pointer.find('/', start + 1), pointer.size());
    std::string token;
    for (std::size_t i = start + 1; i < end; ++i) {
      if (pointer[i] == '~' && i + 1 < end) {
        token += pointer[++i] == '1' ? '/' : '~';
      } else {
        token += pointer[i];
      }
    }
    const auto child = children_.find({value, token});
    if (child == children_.end()) break;
    value = child->second;
    start = end;
  }
  return lines_[value];
}

int LineAt(std::string_view text, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
      ++line;
  return line;
}

}  // namespace gloam
