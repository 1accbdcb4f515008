function(keno_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
    -Wnon-virtual-dtor -Wno-missing-field-initializers
    # g++ 12 reports string concatenations as overlapping copies (a known false positive).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(KENO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
