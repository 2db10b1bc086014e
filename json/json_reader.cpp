#include "json/json_reader.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "json/code_point_encoder.h"
#include "platform/text_rules.h"

namespace korvane::json {
namespace {

namespace text = platform::text;

// What an escape that JSON does not know stands for: no code point at all.
constexpr char32_t kBadEscape = 0xFFFFFFFF;

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

int hexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char letter = text::foldAsciiCase(static_cast<char>(c));
  if (letter >= 'a' && letter <= 'f') return letter - 'a' + 10;
  return -1;
}

class Reader {
 public:
  Reader(std::string_view text, platform::CodePage& codePage)
      : text_(text), encoder_(codePage) {}

  ReadResult run() {
    skipBlanks();
    if (atEnd()) return {ReadOutcome::Blank, Value()};
    Value value;
    if (!readDocument(value)) return {ReadOutcome::Invalid, Value()};
    return {ReadOutcome::Valid, std::move(value)};
  }

 private:
  struct Frame {
    Value container;
    bool isObject;
    std::string name;  // the member whose value is being read
  };

  bool atEnd() const { return pos_ >= text_.size(); }
  unsigned char peek() const { return static_cast<unsigned char>(text_[pos_]); }

  void skipBlanks() {
    while (!atEnd() && isBlank(peek())) ++pos_;
  }

  // Containers are kept on an explicit stack: no input can make the reader recurse.
  bool readDocument(Value& result) {
    std::vector<Frame> open;
    for (;;) {
      skipBlanks();
      if (atEnd()) return false;
      Value done;
      const unsigned char c = peek();
      if (c == '{' || c == '[') {
        if (open.size() >= kMaxNesting) return false;
        ++pos_;
        const bool isObject = c == '{';
        open.push_back(Frame{isObject ? Value::object() : Value::array(), isObject, {}});
        skipBlanks();
        if (atEnd()) return false;
        if (peek() == (isObject ? '}' : ']')) {
          ++pos_;
          done = std::move(open.back().container);
          open.pop_back();
        } else {
          if (isObject && !readMemberName(open.back().name)) return false;
          continue;
        }
      } else if (!readScalar(done)) {
        return false;
      }

      // Hand the finished value to its container, closing containers as they end.
      for (;;) {
        if (open.empty()) {
          skipBlanks();
          if (!atEnd()) return false;
          result = std::move(done);
          return true;
        }
        Frame& top = open.back();
        if (top.isObject)
          top.container.asObject().set(std::move(top.name), std::move(done));
        else
          top.container.asArray().push_back(std::move(done));
        skipBlanks();
        if (atEnd()) return false;
        const unsigned char next = peek();
        ++pos_;
        if (next == ',') {
          if (top.isObject && !readMemberName(top.name)) return false;
          break;
        }
        if (next != (top.isObject ? '}' : ']')) return false;
        done = std::move(top.container);
        open.pop_back();
      }
    }
  }

  bool readMemberName(std::string& name) {
    skipBlanks();
    name.clear();
    if (atEnd() || peek() != '"' || !readString(name)) return false;
    skipBlanks();
    if (atEnd() || peek() != ':') return false;
    ++pos_;
    return true;
  }

  bool readScalar(Value& out) {
    switch (peek()) {
      case '"': {
        std::string s;
        if (!readString(s)) return false;
        out = Value::string(std::move(s));
        return true;
      }
      case 't':
        out = Value::boolean(true);
        return readWord("true");
      case 'f':
        out = Value::boolean(false);
        return readWord("false");
      case 'n':
        out = Value();
        return readWord("null");
      default:
        return readNumber(out);
    }
  }

  bool readWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // A \u0000 ends the string's text, as a zero byte ends every text; what follows it up
  // to the closing quote must still be valid, but is not kept.
  bool readString(std::string& out) {
    ++pos_;  // the opening quote
    std::size_t runStart = pos_;
    bool ended = false;
    for (;;) {
      if (atEnd()) return false;
      const unsigned char c = peek();
      if (c == '"') {
        if (!ended) out.append(text_, runStart, pos_ - runStart);
        ++pos_;
        return true;
      }
      if (c == '\\') {
        if (!ended) out.append(text_, runStart, pos_ - runStart);
        ++pos_;
        const char32_t codePoint = readEscape();
        if (codePoint == kBadEscape) return false;
        if (codePoint == 0) ended = true;
        if (!ended) encoder_.append(out, codePoint);
        runStart = pos_;
      } else if (c < 0x20) {
        return false;
      } else if (text::isLeadByte(c)) {
        // The bytes after a lead byte belong to its character, whatever they look like.
        const std::size_t length = text::characterLength(text_, pos_);
        if (length == 1) return false;
        pos_ += length;
      } else {
        ++pos_;
      }
    }
  }

  // The code point that the escape at the reading position stands for.
  char32_t readEscape() {
    if (atEnd()) return kBadEscape;
    const unsigned char c = peek();
    ++pos_;
    switch (c) {
      case '"': return '"';
      case '\\': return '\\';
      case '/': return '/';
      case 'b': return '\b';
      case 'f': return '\f';
      case 'n': return '\n';
      case 'r': return '\r';
      case 't': return '\t';
      case 'u': break;
      default: return kBadEscape;
    }
    const int unit = readHex4(pos_);
    if (unit < 0) return kBadEscape;
    pos_ += 4;
    char32_t codePoint = static_cast<char32_t>(unit);
    if (unit >= 0xD800 && unit <= 0xDBFF && pos_ + 1 < text_.size() && text_[pos_] == '\\' &&
        text_[pos_ + 1] == 'u') {
      const int low = readHex4(pos_ + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                    (static_cast<char32_t>(low) - 0xDC00);
        pos_ += 6;
      }
    }
    // An unpaired surrogate becomes a replacement; an escape after it is read on its own.
    return codePoint;
  }

  int readHex4(std::size_t at) const {
    if (at + 4 > text_.size()) return -1;
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const int h = hexValue(static_cast<unsigned char>(text_[at + i]));
      if (h < 0) return -1;
      value = value * 16 + h;
    }
    return value;
  }

  bool readNumber(Value& out) {
    const std::size_t start = pos_;
    bool negative = false;
    if (!atEnd() && peek() == '-') {
      negative = true;
      ++pos_;
    }
    if (atEnd() || !isDigit(peek())) return false;
    // Decimal magnitude of the leading digit, to tell overflow from underflow.
    std::int64_t magnitude = 0;
    bool seenNonZero = false;
    if (peek() == '0') {
      ++pos_;
    } else {
      while (!atEnd() && isDigit(peek())) {
        ++magnitude;
        ++pos_;
      }
      seenNonZero = true;
    }
    if (!atEnd() && peek() == '.') {
      ++pos_;
      if (atEnd() || !isDigit(peek())) return false;
      while (!atEnd() && isDigit(peek())) {
        if (!seenNonZero) {
          if (peek() == '0')
            --magnitude;
          else
            seenNonZero = true;
        }
        ++pos_;
      }
    }
    if (!atEnd() && text::foldAsciiCase(static_cast<char>(peek())) == 'e') {
      ++pos_;
      bool negativeExponent = false;
      if (!atEnd() && (peek() == '+' || peek() == '-')) {
        negativeExponent = peek() == '-';
        ++pos_;
      }
      if (atEnd() || !isDigit(peek())) return false;
      std::int64_t exponent = 0;
      while (!atEnd() && isDigit(peek())) {
        if (exponent < 1'000'000'000) exponent = exponent * 10 + (peek() - '0');
        ++pos_;
      }
      magnitude += negativeExponent ? -exponent : exponent;
    }
    double value = 0;
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
      // As ECMAScript reads it: too large is an infinity, too small a zero.
      value = seenNonZero && magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
      if (negative) value = -value;
    } else if (error != std::errc() || end != last) {
      return false;
    }
    out = Value::number(value);
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  CodePointEncoder encoder_;
};

}  // namespace

ReadResult readJson(std::string_view text, platform::CodePage& codePage) {
  return Reader(text, codePage).run();
}

}  // namespace korvane::json
