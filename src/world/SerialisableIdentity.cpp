#include "world/SerialisableIdentity.h"

#include <random>

namespace game {

SANDBOX_DEFINE_COMPONENT(SerialisableIdentity)
void SerialisableIdentity::Describe(engine::ClassBuilder<SerialisableIdentity>& c) {
  c.Member("UniqueIdentity", &SerialisableIdentity::UniqueIdentity);
}

// A template or a snapshot may bring its id; a fresh object gets a new one.
void SerialisableIdentity::OnCreate() {
  if (UniqueIdentity.IsEmpty()) UniqueIdentity = UniqueId::New();
}

std::string UniqueId::ToString() const {
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += hex[bytes[i] >> 4];
    s += hex[bytes[i] & 15];
  }
  return s;
}

bool UniqueId::Parse(const std::string& text, UniqueId& out) {
  UniqueId id;
  size_t n = 0;
  int half = -1;
  for (char ch : text) {
    if (ch == '-') continue;
    int d = (ch >= '0' && ch <= '9')   ? ch - '0'
            : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
            : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                       : -1;
    if (d < 0 || n >= 16) return false;
    if (half < 0) {
      half = d;
    } else {
      id.bytes[n++] = static_cast<uint8_t>(half << 4 | d);
      half = -1;
    }
  }
  if (n != 16 || half >= 0) return false;
  out = id;
  return true;
}

UniqueId UniqueId::New() {
  // Straight from the system's entropy each time: identities must differ across runs and
  // machines, so they never come from a scene's seeded stream. The device keeps no numbers, only
  // its handle on the source (opening one per id cost more than a capture's members).
  static std::random_device device;
  UniqueId id;
  for (size_t i = 0; i < 16; i += 8) {
    uint64_t r = static_cast<uint64_t>(device()) << 32 | device();
    for (size_t j = 0; j < 8; ++j) id.bytes[i + j] = static_cast<uint8_t>(r >> (j * 8));
  }
  id.bytes[6] = static_cast<uint8_t>((id.bytes[6] & 0x0f) | 0x40);
  id.bytes[8] = static_cast<uint8_t>((id.bytes[8] & 0x3f) | 0x80);
  return id;
}

}  // namespace game

bool engine::MemberTraits<game::UniqueId>::Read(const Value& v, game::UniqueId& out, std::string& error) {
  if (v.IsNull()) {
    out = {};
    return true;
  }
  if (!v.IsString() || !game::UniqueId::Parse(v.AsString(), out)) {
    error = "expected a unique id as 32 hex digits";
    return false;
  }
  return true;
}
