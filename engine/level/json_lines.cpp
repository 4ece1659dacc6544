#include "engine/level/json_lines.h"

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
    if (parent) out_.children_[{*parent, token}] = value;  // a repeated key: the last one counts
    return value;
  }

  void SkipSpace() {
    while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') {
      if (Peek() == '\n') ++line_;
      ++pos_;
    }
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

JsonLines::JsonLines(std::string_view text) { JsonLineScanner(text, *this).Run(); }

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
    if (text[i] == '\n') ++line;
  return line;
}

}  // namespace gloam
