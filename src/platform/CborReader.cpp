/*
 * Decodes one CBOR item, with all that is nested in it, into a Value. Parse sets up a Parser over
 * the bytes and calls Item, which reads a head, gets its argument and calls itself for array
 * elements, map keys and values, and tagged items. All these calls share one cursor, one item
 * count and one error string; a false return unwinds straight up to Parse.
 */
#include "platform/CborReader.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

struct Parser {
  const uint8_t* p;
  const uint8_t* end;
  const uint8_t* begin;
  CborReader::Limits limits;
  std::string& error;
  size_t items = 0;

  bool Fail(const std::string& why) {
    // The offset is where the cursor stands at the failure, which can be past the head of the item
    // at fault.
    error = "byte " + std::to_string(p - begin) + ": " + why;
    return false;
  }
  // Lengths are compared with this instead of being added to p, as a huge length would push the
  // pointer out of range.
  size_t Left() const { return static_cast<size_t>(end - p); }

  // Below 24 the info bits are the number itself; 24 to 27 mean that 1, 2, 4 or 8 bytes follow,
  // highest first. Info 25 with bytes 0x01 0xF4 gives 1 * 256 + 244 = 500.
  bool Argument(uint8_t info, uint64_t& n) {
    if (info < 24) {
      n = info;
      return true;
    }
    int bytes = info == 24 ? 1 : info == 25 ? 2 : info == 26 ? 4 : info == 27 ? 8 : 0;
    if (bytes == 0) return Fail(info == 31 ? "lengths left open are not read" : "a malformed item head");
    if (Left() < static_cast<size_t>(bytes)) return Fail("the data ends inside an item");
    n = 0;
    for (int i = 0; i < bytes; ++i) n = n << 8 | *p++;
    return true;
  }

  bool Item(Value& out, int depth) {
    if (p >= end) return Fail("the data ends where an item should be");
    // Counts over the whole input, map keys and tags included, not per container.
    if (++items > limits.maxItems) return Fail("more than " + std::to_string(limits.maxItems) + " values");
    const uint8_t head = *p++;
    // The top three bits are the major type, the low five the info: 0x63 is major 3 with info 3, a
    // text of three bytes.
    const uint8_t major = head >> 5, info = head & 31;
    // Branches off before Argument because here the info selects the kind of value, such as false
    // or a float, and is not a length.
    if (major == 7) return Simple(info, out);
    uint64_t n = 0;
    if (!Argument(info, n)) return false;
    switch (major) {
      case 0:
        if (n > static_cast<uint64_t>(INT64_MAX)) return Fail("an integer too large");
        out = Value(static_cast<int64_t>(n));
        return true;
      case 1:
        if (n > static_cast<uint64_t>(INT64_MAX)) return Fail("an integer too small");
        // Negative numbers are stored as -1 - n, so 499 means -500. The largest n let through
        // gives exactly INT64_MIN, without overflow.
        out = Value(-1 - static_cast<int64_t>(n));
        return true;
      case 2:
      case 3:
        if (n > Left()) return Fail("a string longer than the data");
        if (major == 3)
          out = Value(std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)));
        else
          out = Value();  // byte strings have no place in a Value
        p += n;
        return true;
      case 4: {
        if (depth >= limits.maxDepth)
          return Fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        // Each element needs at least one byte and one item of the budget, so a larger count
        // cannot be met. Testing it before the array is allocated keeps a few bytes from claiming
        // a huge one.
        if (n > Left() || n > limits.maxItems - items) return Fail("an array longer than the data");
        Value::Array a(static_cast<size_t>(n));
        for (Value& e : a)
          if (!Item(e, depth + 1)) return false;
        out = Value(std::move(a));
        return true;
      }
      case 5: {
        if (depth >= limits.maxDepth)
          return Fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        // Bounds n before it is doubled below, and limits the search for repeated keys, which
        // compares each key with all earlier ones: 1000 entries take about 500,000 comparisons.
        if (n > limits.maxMapEntries) return Fail("a map with too many entries");
        if (n * 2 > Left()) return Fail("a map longer than the data");
        Value::Object o;
        o.reserve(static_cast<size_t>(n));
        for (uint64_t i = 0; i < n; ++i) {
          Value key;
          if (!Item(key, depth + 1)) return false;
          if (!key.IsString()) return Fail("a map key that is not text");
          for (const auto& [k, v] : o)
            if (k == key.AsString()) return Fail("a map key repeats");
          Value v;
          if (!Item(v, depth + 1)) return false;
          o.emplace_back(key.AsString(), std::move(v));
        }
        out = Value(std::move(o));
        return true;
      }
      case 6:  // a tag: its item stands for itself; tags around tags nest like arrays
        if (depth >= limits.maxDepth)
          return Fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        // The tag number is dropped. The added depth bounds the recursion for a long run of tags.
        return Item(out, depth + 1);
    }
    return Fail("an unknown item");
  }

  bool Simple(uint8_t info, Value& out) {
    switch (info) {
      case 20:
        out = Value(false);
        return true;
      case 21:
        out = Value(true);
        return true;
      case 22:
      // CBOR's null and undefined both become an empty Value, so the two cannot be told apart
      // afterwards.
      case 23:
        out = Value();
        return true;
      case 25: {
        uint64_t n = 0;
        if (!Argument(info, n)) return false;
        // Half precision, by hand.
        const int e = (n >> 10) & 0x1f;
        const double m = static_cast<double>(n & 0x3ff);
        // Exponent 0 holds zero and the subnormals, 31 infinity and NaN. Otherwise 1024 restores
        // the hidden leading bit: 0x3C00 has e = 15 and m = 0, so 1024 * 2^-10 = 1. The sign bit
        // is applied afterwards.
        double v = e == 0    ? std::ldexp(m, -24)
                   : e == 31 ? (m == 0 ? INFINITY : NAN)
                             : std::ldexp(m + 1024, e - 25);
        out = Value((n & 0x8000) ? -v : v);
        return true;
      }
      case 26: {
        uint64_t n = 0;
        if (!Argument(info, n)) return false;
        const uint32_t bits = static_cast<uint32_t>(n);
        float f;
        // Argument has already put the bytes together as a number, so copying its bits gives the
        // float whatever the machine's byte order.
        std::memcpy(&f, &bits, 4);
        out = Value(static_cast<double>(f));
        return true;
      }
      case 27: {
        uint64_t n = 0;
        if (!Argument(info, n)) return false;
        double d;
        std::memcpy(&d, &n, 8);
        out = Value(d);
        return true;
      }
    }
    return Fail("an unknown simple value");
  }
};

}  // namespace

bool CborReader::Parse(const uint8_t* bytes, size_t size, Value& out, std::string& error, Limits limits) {
  Parser parser{bytes, bytes + size, bytes, limits, error};
  Value v;
  if (!parser.Item(v, 0)) return false;
  // The input must be exactly one item, and out is assigned only after this check, so a failed
  // parse leaves it unchanged.
  if (parser.p != parser.end) return parser.Fail("more data after the end");
  out = std::move(v);
  return true;
}

}  // namespace engine
