#pragma once
// The shortest text that reads back as the same float, as std::to_chars writes it. Standard
// libraries without floating-point to_chars (libc++ 13, the browser build's) get the same text
// from snprintf, trying precisions until the value reads back.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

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

// The same text through snprintf; `last` when it does not fit. Without a format: the shorter of
// fixed and scientific (fixed on a tie); general: scientific when the exponent is below -4 or
// above 5, as %g's default precision decides.
inline char* FloatToCharsPrintf(char* first, char* last, float v) {
  char fixed[96], sci[96];
  const int nf = detail::ShortestPrintf(fixed, sizeof fixed, v, 'f');
  const int ns = detail::ShortestPrintf(sci, sizeof sci, v, 'e');
  const bool useFixed = ns < 0 || (nf >= 0 && nf <= ns);
  const int n = useFixed ? nf : ns;
  if (n < 0 || n > last - first) return last;
  std::memcpy(first, useFixed ? fixed : sci, size_t(n));
  return first + n;
}

inline char* FloatToCharsPrintf(char* first, char* last, float v, std::chars_format fmt) {
  char fixed[96], sci[96];
  int n = -1;
  const char* text = nullptr;
  if (fmt == std::chars_format::fixed) {
    n = detail::ShortestPrintf(fixed, sizeof fixed, v, 'f');
    text = fixed;
  } else {
    n = detail::ShortestPrintf(sci, sizeof sci, v, 'e');
    text = sci;
    if (fmt == std::chars_format::general && n > 0) {
      const char* e = std::strchr(sci, 'e');
      const int exponent = e ? std::atoi(e + 1) : 0;
      if (exponent >= -4 && exponent < 6) {
        n = detail::ShortestPrintf(fixed, sizeof fixed, v, 'f');
        text = fixed;
      }
    }
  }
  if (n < 0 || n > last - first) return last;
  std::memcpy(first, text, size_t(n));
  return first + n;
}

inline char* FloatToChars(char* first, char* last, float v) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
  return std::to_chars(first, last, v).ptr;
#else
  return FloatToCharsPrintf(first, last, v);
#endif
}

inline char* FloatToChars(char* first, char* last, float v, std::chars_format fmt) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
  return std::to_chars(first, last, v, fmt).ptr;
#else
  return FloatToCharsPrintf(first, last, v, fmt);
#endif
}

}  // namespace eng
