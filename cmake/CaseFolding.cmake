# Turns the Unicode character database's CaseFolding.txt into C++ rows
# {code point, folded code point} of its simple foldings (statuses C and S),
# the folding that case-insensitive search compares by.
#   cmake -DINPUT=CaseFolding.txt -DOUTPUT=CaseFoldData.inc -P CaseFolding.cmake
file(STRINGS "${INPUT}" lines REGEX "^[0-9A-F]+; [CS]; [0-9A-F]+;")
set(rows "// Made at build time from ${INPUT}.\n")
foreach(line IN LISTS lines)
    string(REGEX MATCH "^([0-9A-F]+); [CS]; ([0-9A-F]+);" _ "${line}")
    string(APPEND rows "{0x${CMAKE_MATCH_1}, 0x${CMAKE_MATCH_2}},\n")
endforeach()
list(LENGTH lines count)
if(count LESS 1000)
    message(FATAL_ERROR "${INPUT} holds only ${count} simple case foldings")
endif()
file(WRITE "${OUTPUT}.tmp" "${rows}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
