#include "platform/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
struct Cache {
  fs::path root = Resources::FindContentRoot();
  std::map<std::string, std::unique_ptr<Value>, std::less<>> json;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
};
Cache& cache() {
  static Cache c;
  return c;
}

// Only plain relative paths below the content folder.
bool SafeRelative(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.front() == '\\') return false;
  fs::path rel(p);
  if (rel.has_root_name() || rel.has_root_directory()) return false;
  for (auto& part : rel)
    if (part == ".." || part == ".") return false;
  return p.find('\\') == std::string_view::npos && p.find('\0') == std::string_view::npos;
}
}  // namespace

void Resources::SetContentRoot(fs::path root) {
  cache().root = std::move(root);
  ClearCache();
}

const fs::path& Resources::ContentRoot() { return cache().root; }

fs::path Resources::ContentRootBeside(const fs::path& executable) {
  return executable.parent_path().parent_path() / "share" / "sandbox" / "content";
}

fs::path Resources::FindContentRoot() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  fs::path root = ContentRootBeside(exe);
  return fs::is_directory(root, ec) ? root : fs::path();
}

std::optional<fs::path> Resources::Resolve(std::string_view resourcePath, std::string_view extension) {
  // No content folder is not the working folder.
  if (cache().root.empty() || !SafeRelative(resourcePath)) return std::nullopt;
  fs::path p = cache().root / fs::path(std::string(resourcePath) + std::string(extension));
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  return p;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> out;
  if (cache().root.empty() || (!folder.empty() && !SafeRelative(folder))) return out;
  std::error_code ec;
  fs::path dir = cache().root / fs::path(std::string(folder));
  for (auto& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file() || e.path().extension() != extension) continue;
    std::string stem = e.path().stem().string();
    out.push_back(folder.empty() ? stem : std::string(folder) + "/" + stem);
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool Resources::ReadText(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

const Value* Resources::LoadJson(std::string_view resourcePath, std::string* error) {
  Cache& c = cache();
  if (auto it = c.json.find(resourcePath); it != c.json.end()) return it->second.get();
  auto file = Resolve(resourcePath, ".json");
  std::string err;
  std::string text;
  auto v = std::make_unique<Value>();
  if (!file) {
    err = "no resource '" + std::string(resourcePath) + "' under " + c.root.string();
  } else if (!ReadText(*file, text)) {
    err = file->string() + ": cannot be read";
  } else if (!Value::ParseJson(text, *v, err)) {
    err = file->string() + ": " + err;
  } else {
    return c.json.emplace(std::string(resourcePath), std::move(v)).first->second.get();
  }
  if (error) *error = err;
  else Log::Error(err);
  return nullptr;
}

const Template* Resources::LoadTemplate(std::string_view resourcePath, std::string* error) {
  Cache& c = cache();
  if (auto it = c.templates.find(resourcePath); it != c.templates.end()) return it->second.get();
  std::string err;
  const Value* v = LoadJson(resourcePath, &err);
  auto t = std::make_unique<Template>();
  if (v) {
    std::string file = Resolve(resourcePath, ".json")->string();
    if (Template::FromValue(*v, file, *t, err))
      return c.templates.emplace(std::string(resourcePath), std::move(t)).first->second.get();
  }
  if (error) *error = err;
  else Log::Error(err);
  return nullptr;
}

void Resources::ClearCache() {
  cache().json.clear();
  cache().templates.clear();
}

}  // namespace engine
