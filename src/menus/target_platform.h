// Which kind of device the build runs on, for the few calls only phones make. Desktop builds
// answer false everywhere; the phone port defines the answers through its toolchain.
#pragma once

namespace zr::Platform {

constexpr bool IsAndroid() {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}

}  // namespace zr::Platform
