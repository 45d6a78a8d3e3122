# Warnings and sanitizers for every target of the project, in one place.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Wformat=2 -Wimplicit-fallthrough)
if(VELLUMAR_WERROR)
  target_compile_options(project_options INTERFACE -Werror)
endif()
if(VELLUMAR_SANITIZE)
  set(_sanitizers -fsanitize=address,undefined -fsanitize=float-cast-overflow
                  -fsanitize=float-divide-by-zero -fno-sanitize-recover=all
                  -fno-omit-frame-pointer)
  target_compile_options(project_options INTERFACE ${_sanitizers})
  target_link_options(project_options INTERFACE ${_sanitizers})
endif()
if(VELLUMAR_THREAD_SANITIZE)
  set(_thread_sanitizer -fsanitize=thread -fno-omit-frame-pointer)
  target_compile_options(project_options INTERFACE ${_thread_sanitizer})
  target_link_options(project_options INTERFACE ${_thread_sanitizer})
endif()
