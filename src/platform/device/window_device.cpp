/*
 * Finds the window module on disk, loads it and asks its entry point for a device. The entry point
 * is kept in a function static, so once it is found later calls skip the search, while a failed
 * call leaves it null and the next one searches again. A missing file moves the search on, but a
 * file that will not load or lacks the entry point ends it with an error.
 */
#include "platform/device/window_device.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/core/install_dir.h"

namespace zr {

std::vector<std::string> WindowModuleCandidates(const std::string& programDir) {
  const std::filesystem::path dir(programDir.empty() ? "." : programDir);
  return {(dir / kWindowModuleName).string(),
          (dir / ZR_MODULE_FROM_BIN / kWindowModuleName).lexically_normal().string()};
}

std::unique_ptr<Device> OpenWindowDevice(const DeviceOptions& options, std::string* error) {
  static CreateWindowDeviceFn create = nullptr;
  if (!create) {
    std::string tried;
    for (const std::string& path : WindowModuleCandidates(ProgramDir())) {
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) {
        tried += (tried.empty() ? "" : ", ") + path;
        continue;
      }
      // A full path, so the dynamic loader's own search (and LD_LIBRARY_PATH) plays no part.
      void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!module) {
        const char* why = ::dlerror();
        *error = "cannot load the window module " + path + ": " + (why ? why : "unknown error");
        return nullptr;
      }
      create = reinterpret_cast<CreateWindowDeviceFn>(::dlsym(module, kWindowDeviceEntry));
      if (!create) {
        *error = "the window module " + path + " has no " + kWindowDeviceEntry;
        return nullptr;
      }
      break;
    }
    if (!create) {
      *error = "no window module (looked for " + tried + ")";
      return nullptr;
    }
  }
  // The raw pointer is owned from here on; a null one passes through with the entry point's own
  // error.
  return std::unique_ptr<Device>(create(&options, error));
}

}  // namespace zr
