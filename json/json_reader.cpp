#include "json/json_reader.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include "json/code_point_encoder.h"

namespace korvane::json {
namespace {

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

int hexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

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

  bool readString(std::string& out) {
    ++pos_;  // the opening quote
    std::size_t runStart = pos_;
    for (;;) {
      if (atEnd()) return false;
      const unsigned char c = peek();
      if (c == '"') {
        out.append(text_, runStart, pos_ - runStart);
        ++pos_;
        return true;
      }
      if (c == '\\') {
        out.append(text_, runStart, pos_ - runStart);
        ++pos_;
        if (!readEscape(out)) return false;
        runStart = pos_;
      } else if (c < 0x20) {
        return false;
      } else if (isLeadByte(c)) {
        if (pos_ + 1 >= text_.size()) return false;
        pos_ += 2;
      } else {
        ++pos_;
      }
    }
  }

  bool readEscape(std::string& out) {
    if (atEnd()) return false;
    const unsigned char c = peek();
    ++pos_;
    switch (c) {
      case '"': out.push_back('"'); return true;
      case '\\': out.push_back('\\'); return true;
      case '/': out.push_back('/'); return true;
      case 'b': out.push_back('\b'); return true;
      case 'f': out.push_back('\f'); return true;
      case 'n': out.push_back('\n'); return true;
      case 'r': out.push_back('\r'); return true;
      case 't': out.push_back('\t'); return true;
      case 'u': break;
      default: return false;
    }
    const int unit = readHex4(pos_);
    if (unit < 0) return false;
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
    encoder_.append(out, codePoint);
    return true;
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
    if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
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

ReadResult readJson(std::string_view text) { return Reader(text).run(); }

}  // namespace korvane::json
