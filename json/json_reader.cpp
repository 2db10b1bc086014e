#include "json/json_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "json/code_point_encoder.h"
#include "json/string_run.h"
#include "platform/text_rules.h"

namespace korvane::json {
namespace {

namespace text = platform::text;

// What an escape that JSON does not know stands for: no code point at all.
constexpr char32_t kBadEscape = 0xFFFFFFFF;

// A hint for room, never more: a wide object once seen does not make every later one big.
constexpr std::size_t kMostReservedMembers = 64;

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
    // Into the container, which stays put on the heap while the frame moves.
    std::vector<Member>* members;  // null for an array
    Array* elements;               // null for an object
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
      // A scalar is read straight into its place; a container is placed when it closes.
      Value done;
      bool placed = false;
      const unsigned char c = peek();
      if (c == '{' || c == '[') {
        if (open.size() >= kMaxNesting) return false;
        ++pos_;
        const bool isObject = c == '{';
        skipBlanks();
        if (atEnd()) return false;
        if (peek() == (isObject ? '}' : ']')) {
          ++pos_;
          done = isObject ? Value::object() : Value::array();
        } else {
          open.push_back(openContainer(isObject, open.size()));
          if (isObject && !readMemberName(*open.back().members)) return false;
          continue;
        }
      } else {
        if (!readScalar(nextPlace(open, result))) return false;
        placed = true;
      }

      // Closing containers as they end, each handed to the one around it.
      for (;;) {
        if (!placed) nextPlace(open, result) = std::move(done);
        placed = false;
        if (open.empty()) {
          skipBlanks();
          return atEnd();
        }
        Frame& top = open.back();
        skipBlanks();
        if (atEnd()) return false;
        const unsigned char next = peek();
        ++pos_;
        if (next == ',') {
          if (top.members && !readMemberName(*top.members)) return false;
          break;
        }
        if (next != (top.members ? '}' : ']')) return false;
        if (top.members) closeObject(top, open.size() - 1);
        done = std::move(top.container);
        open.pop_back();
      }
    }
  }

  // Objects at one depth tend to have the same members, so each starts with room for as
  // many as the last one closed there had.
  Frame openContainer(bool isObject, std::size_t depth) {
    if (!isObject) {
      Value array = Value::array();
      Array* elements = &array.asArray();
      return Frame{std::move(array), nullptr, elements};
    }
    Value object = Value::object();
    std::vector<Member>* members = &object.asObject().members();
    if (depth < widthAtDepth_.size()) members->reserve(widthAtDepth_[depth]);
    return Frame{std::move(object), members, nullptr};
  }

  void closeObject(Frame& frame, std::size_t depth) {
    if (widthAtDepth_.size() <= depth) widthAtDepth_.resize(depth + 1);
    widthAtDepth_[depth] = std::min(frame.members->size(), kMostReservedMembers);
    frame.container.asObject().settleAppended();
  }

  // Where the value about to be read goes: the member whose name was just read, a new
  // element, or the document itself.
  Value& nextPlace(const std::vector<Frame>& open, Value& result) {
    if (open.empty()) return result;
    if (open.back().members) return open.back().members->back().value;
    return open.back().elements->emplace_back();
  }

  // The name goes in with a null value that its value replaces.
  bool readMemberName(std::vector<Member>& members) {
    skipBlanks();
    if (atEnd() || peek() != '"') return false;
    const auto name = readString();
    if (!name) return false;
    members.emplace_back().name.assign(*name);
    skipBlanks();
    if (atEnd() || peek() != ':') return false;
    ++pos_;
    return true;
  }

  bool readScalar(Value& out) {
    switch (peek()) {
      case '"': {
        const auto s = readString();
        if (!s) return false;
        out = Value::stringFrom(*s);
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
  // to the closing quote must still be valid, but is not kept. The text comes back as a
  // view: of the document where the string has no escape, else of a buffer that the next
  // string reuses.
  std::optional<std::string_view> readString() {
    ++pos_;  // the opening quote
    const std::size_t start = pos_;
    for (;;) {
      pos_ = nextStringStop(text_, pos_);
      if (atEnd()) return std::nullopt;
      const unsigned char c = peek();
      if (c == '"') {
        ++pos_;
        return std::string_view(text_.data() + start, pos_ - 1 - start);
      }
      if (c == '\\') return readEscapedString(start);
      if (c < 0x20 || !skipWideRun()) return std::nullopt;
    }
  }

  // The rest of a string from its first escape on, which is at the reading position.
  // Kept apart so that the common string, with no escape, stays a short loop.
  [[gnu::noinline]] std::optional<std::string_view> readEscapedString(std::size_t start) {
    unescaped_.assign(text_, start, pos_ - start);
    bool ended = false;
    for (;;) {
      const unsigned char c = peek();
      if (c == '"') {
        ++pos_;
        return std::string_view(unescaped_);
      }
      if (c == '\\') {
        ++pos_;
        const char32_t codePoint = readEscape();
        if (codePoint == kBadEscape) return std::nullopt;
        if (codePoint == 0) ended = true;
        if (!ended) encoder_.append(unescaped_, codePoint);
      } else if (c < 0x20) {
        return std::nullopt;
      } else {
        const std::size_t runStart = pos_;
        if (c >= 0x80 && !skipWideRun()) return std::nullopt;
        pos_ = nextStringStop(text_, pos_);
        if (!ended) unescaped_.append(text_, runStart, pos_ - runStart);
      }
      if (atEnd()) return std::nullopt;
    }
  }

  // Characters past ASCII come in runs: the run is taken here rather than rescanned. The
  // bytes after a lead byte belong to its character, whatever they look like.
  bool skipWideRun() {
    while (!atEnd() && peek() >= 0x80) {
      if (!text::isLeadByte(peek())) {
        ++pos_;
        continue;
      }
      const std::size_t length = text::characterLength(text_, pos_);
      if (length == 1) return false;
      pos_ += length;
    }
    return true;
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
    bool plainInteger = true;
    if (!atEnd() && peek() == '.') {
      plainInteger = false;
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
      plainInteger = false;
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
    // Up to 15 digits an integer is exact in a double: no need to ask from_chars.
    const std::size_t digits = pos_ - start - (negative ? 1 : 0);
    if (plainInteger && digits <= 15) {
      std::int64_t whole = 0;
      for (std::size_t i = pos_ - digits; i < pos_; ++i) whole = whole * 10 + (text_[i] - '0');
      const double exact = static_cast<double>(whole);
      out = Value::number(negative ? -exact : exact);
      return true;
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
  std::vector<std::size_t> widthAtDepth_;
  std::string unescaped_;
};

}  // namespace

ReadResult readJson(std::string_view text, platform::CodePage& codePage) {
  return Reader(text, codePage).run();
}

}  // namespace korvane::json
