function(keno_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wnon-virtual-dtor -Wno-missing-field-initializers
    # Only g++ can limit shadowing warnings to locals; clang checks through the g++ build.
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    # g++ 12 reports string concatenations as overlapping copies (a known false positive).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
  if(KENO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
