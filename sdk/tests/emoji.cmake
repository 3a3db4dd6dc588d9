# Emoji table and its recognisers (the SDK's only Qt user).
if(TARGET marlo_emoji)
  marlo_add_test(NAME marlo_emoji_tests LABEL sdk
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/emoji/EmojiTest.cpp
    LIBS marlo_emoji)

  marlo_add_test(NAME marlo_emoji_concurrency_tests LABEL sdk CONCURRENCY
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/emoji/EmojiConcurrencyTest.cpp
    LIBS marlo_emoji)

  # The committed table must be what its generator makes of the system's
  # emoji list.
  find_package(Python3 COMPONENTS Interpreter QUIET)
  if(Python3_FOUND AND EXISTS /usr/share/unicode/emoji/emoji-test.txt)
    add_test(NAME EmojiTable.GeneratedFileIsCurrent
      COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/../tools/gen_emoji.py --check)
    set_tests_properties(EmojiTable.GeneratedFileIsCurrent PROPERTIES LABELS sdk)
  endif()
endif()
