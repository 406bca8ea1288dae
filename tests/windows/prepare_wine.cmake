# Makes what the Wine runs need, once per build folder: the UTF-8 locales
# LOCALES compiled into LOCALE_DIR (the runs point LOCPATH there, so the
# host needs only the locale sources), and the Wine prefix WINEPREFIX.

foreach(locale IN LISTS LOCALES)
  set(compiled "${LOCALE_DIR}/${locale}.UTF-8")
  if(NOT EXISTS "${compiled}/LC_CTYPE")
    file(MAKE_DIRECTORY "${LOCALE_DIR}")
    # localedef answers 1 for warnings, and the locale is made all the same.
    execute_process(COMMAND localedef -i ${locale} -f UTF-8 "${compiled}" RESULT_VARIABLE result)
    if(NOT EXISTS "${compiled}/LC_CTYPE")
      message(FATAL_ERROR "localedef could not make ${locale}.UTF-8 (${result})")
    endif()
  endif()
endforeach()

if(NOT EXISTS "$ENV{WINEPREFIX}/system.reg")
  execute_process(COMMAND wineboot --init RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "wineboot failed (${result})")
  endif()
endif()
# Registry writes reach the prefix's files when the server is idle.
execute_process(COMMAND wineserver --wait)
