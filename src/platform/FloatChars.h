#pragma once
// The shortest text that reads back as the same float, as std::to_chars writes it. Standard
// libraries without floating-point to_chars (libc++ 13, the browser build's) get the same text
// from snprintf, trying precisions until the value reads back.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
inline char* FloatToChars(char* first, char* last, float v, std::chars_format fmt = std::chars_format::general) {
  return std::to_chars(first, last, v, fmt).ptr;
}
#else
namespace detail {
// The fewest digits (after the point for 'f', significant-1 for 'e') that read back as v.
inline int ShortestPrintf(char* out, int size, float v, char conv) {
  const char format[] = {'%', '.', '*', conv, 0};
  for (int p = 0; p < 60; ++p) {
    const int n = std::snprintf(out, size_t(size), format, p, double(v));
    if (n < 0 || n >= size) return -1;
    if (std::strtof(out, nullptr) == v) return n;
  }
  return -1;
}
}  // namespace detail

inline char* FloatToChars(char* first, char* last, float v, std::chars_format fmt = std::chars_format::general) {
  char fixed[96], sci[96];
  const int nf = fmt == std::chars_format::scientific ? -1 : detail::ShortestPrintf(fixed, sizeof fixed, v, 'f');
  const int ns = fmt == std::chars_format::fixed ? -1 : detail::ShortestPrintf(sci, sizeof sci, v, 'e');
  const bool useFixed = ns < 0 || (nf >= 0 && nf <= ns);
  const char* text = useFixed ? fixed : sci;
  const int n = useFixed ? nf : ns;
  if (n < 0 || n > last - first) return last;
  std::memcpy(first, text, size_t(n));
  return first + n;
}
#endif

}  // namespace eng
