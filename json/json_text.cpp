/*
 * Writes a Value tree as compact JSON and a double as ECMAScript number text. jsonText walks the
 * containers with its own stack and appends to a single string. It passes scalars to appendScalar,
 * which sends strings to appendQuoted and finite numbers to numberText. Member names go through
 * appendQuoted as well, so names and string values are escaped alike.
 */
#include "json/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/text_rules.h"

namespace korvane::json {
namespace {

// Steps by characters, not bytes: in code page 936 a second byte can be 0x5C, the backslash, and
// escaping it would break the character.
void appendQuoted(std::string& out, const std::string& s) {
  static const char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (platform::text::isLeadByte(c)) {
      // The bytes after a lead byte belong to its character: none is a quote or a
      // backslash to escape. A lead byte with nothing after it would swallow the closing
      // quote on reading back.
      const std::size_t length = platform::text::characterLength(s, i);
      if (length > 1)
        out.append(s, i, length);
      else
        out.push_back('?');
      // The loop's own ++i moves past the last byte of the character.
      i += length - 1;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void appendScalar(std::string& out, const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null: out += "null"; break;
    case Value::Kind::Boolean: out += v.asBoolean() ? "true" : "false"; break;
    case Value::Kind::Number:
      // JSON has no form for NaN or an infinity, so null stands in, as in JSON.stringify.
      if (std::isfinite(v.asNumber()))
        out += numberText(v.asNumber());
      else
        out += "null";
      break;
    case Value::Kind::String: appendQuoted(out, v.asString()); break;
    // Arrays and objects do not arrive here, because jsonText opens them itself.
    default: break;
  }
}

}  // namespace

std::string numberText(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
  // Minus zero compares equal to 0 as well, so it loses its sign here.
  if (number == 0) return "0";

  // Without a precision to_chars gives the shortest round-trip digits, at most 17, so 64 bytes are
  // ample.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
  const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // sci is [-]d[.ddd]e(+|-)xx
  std::string out;
  std::size_t i = 0;
  if (sci[0] == '-') {
    out.push_back('-');
    i = 1;
  }
  const std::size_t e = sci.find('e');
  std::string digits;
  for (std::size_t j = i; j < e; ++j)
    if (sci[j] != '.') digits.push_back(sci[j]);
  const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  const int k = static_cast<int>(digits.size());
  // The decimal point belongs after the first n of the k digits. 123.45 arrives as 1.2345e+02:
  // digits 12345, k = 5, n = 3.
  const int n = exponent + 1;

  if (k <= n && n <= 21) {
    out += digits;
    // 1500 has digits 15 and n = 4, so two zeros follow.
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out.append(digits, 0, static_cast<std::size_t>(n));
    out.push_back('.');
    out.append(digits, static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    // 0.00015 has digits 15 and n = -3, so three zeros come before them.
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    out.push_back(digits[0]);
    if (k > 1) {
      out.push_back('.');
      out.append(digits, 1);
    }
    out.push_back('e');
    out.push_back(n - 1 < 0 ? '-' : '+');
    // The exponent is written without leading zeros: 1.5e-07 becomes 1.5e-7.
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

std::string jsonText(const Value& value) {
  std::string out;
  struct Open {
    const Value* container;
    std::size_t next;
  };
  // Containers are walked with a stack of our own: edits can nest a document deeply.
  std::vector<Open> open;
  const Value* current = &value;
  for (;;) {
    // A non-null current is a value still to be written; null means go on with the innermost open
    // container.
    if (current != nullptr) {
      if (current->kind() == Value::Kind::Array) {
        out.push_back('[');
        open.push_back({current, 0});
      } else if (current->kind() == Value::Kind::Object) {
        out.push_back('{');
        open.push_back({current, 0});
      } else {
        appendScalar(out, *current);
      }
      current = nullptr;
    }
    if (open.empty()) return out;
    Open& top = open.back();
    const bool isArray = top.container->kind() == Value::Kind::Array;
    const std::size_t size =
        isArray ? top.container->asArray().size() : top.container->asObject().size();
    // An empty container closes here at once, which gives [] or {}.
    if (top.next == size) {
      out.push_back(isArray ? ']' : '}');
      open.pop_back();
      continue;
    }
    if (top.next > 0) out.push_back(',');
    if (isArray) {
      current = &top.container->asArray()[top.next];
    } else {
      const Member& m = top.container->asObject().members()[top.next];
      appendQuoted(out, m.name);
      out.push_back(':');
      current = &m.value;
    }
    // Advanced before the child is written, since opening the child may push onto the stack and
    // move the entry that top refers to.
    ++top.next;
  }
}

}  // namespace korvane::json
