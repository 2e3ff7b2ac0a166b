#pragma once

namespace tegvald
{

// Whether this build runs under the address sanitizer, which reserves far more address space than
// any memory limit a test may set.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool AddressSanitizer = true;
#else
inline constexpr bool AddressSanitizer = false;
#endif
#else
inline constexpr bool AddressSanitizer = false;
#endif

} // namespace tegvald
