# Writes the 256 glyphs of code page 437, 16 bytes each (one a pixel row,
# the leftmost pixel in the top bit), as C++ initialiser text, taken from a
# PSF 1 console font of 8 x 16 glyphs. Each character code finds its glyph
# through the font's Unicode table and the game's own CP437 table, so the
# order of the glyphs in the font does not matter.
#
#   cmake -DFONT=font.psf.gz -DGZIP=gzip -DCP437_TABLE=cp437_unicode.inc
#         -DOUTPUT=glyphs.inc -P glyph_table.cmake

foreach(input FONT GZIP CP437_TABLE OUTPUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "glyph_table.cmake needs -D${input}=...")
  endif()
endforeach()

# The font, unpacked next to the output.
get_filename_component(outputFolder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${outputFolder}")
set(unpacked "${OUTPUT}.psf")
execute_process(COMMAND "${GZIP}" -dc "${FONT}" OUTPUT_FILE "${unpacked}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not unpack the font ${FONT} with ${GZIP} (${result})")
endif()
file(READ "${unpacked}" font HEX)
file(REMOVE "${unpacked}")

# The byte at `offset` as a number.
function(font_byte offset out)
  math(EXPR at "${offset} * 2")
  string(SUBSTRING "${font}" ${at} 2 byte)
  math(EXPR value "0x${byte}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# The little-endian 16-bit word at `offset`, as four upper-case hex digits.
function(font_word offset out)
  math(EXPR at "${offset} * 2")
  string(SUBSTRING "${font}" ${at} 4 bytes)
  string(SUBSTRING "${bytes}" 0 2 low)
  string(SUBSTRING "${bytes}" 2 2 high)
  string(TOUPPER "${high}${low}" word)
  set(${out} ${word} PARENT_SCOPE)
endfunction()

# The PSF 1 header: magic 36 04, mode, bytes per glyph.
string(LENGTH "${font}" hexLength)
math(EXPR fontBytes "${hexLength} / 2")
string(SUBSTRING "${font}" 0 4 magic)
if(fontBytes LESS 4 OR NOT magic STREQUAL "3604")
  message(FATAL_ERROR "${FONT} is not a PSF 1 font")
endif()
font_byte(2 mode)
font_byte(3 glyphBytes)
if(NOT glyphBytes EQUAL 16)
  message(FATAL_ERROR "${FONT} has glyphs of ${glyphBytes} rows; 16 are needed")
endif()
math(EXPR hasTable "${mode} & 2")
if(hasTable EQUAL 0)
  message(FATAL_ERROR "${FONT} has no Unicode table to find the CP437 glyphs by")
endif()
math(EXPR has512 "${mode} & 1")
if(has512)
  set(glyphCount 512)
else()
  set(glyphCount 256)
endif()

# The Unicode table: for each glyph in order, the code points it shows, then
# FFFF; sequences of combining characters begin with FFFE and are skipped.
# The first glyph that shows a code point is the one it gets.
math(EXPR offset "4 + ${glyphCount} * 16")
set(glyph 0)
set(inSequence FALSE)
while(glyph LESS glyphCount)
  if(offset GREATER_EQUAL fontBytes)
    message(FATAL_ERROR "the Unicode table of ${FONT} ends early, at glyph ${glyph}")
  endif()
  font_word(${offset} word)
  math(EXPR offset "${offset} + 2")
  if(word STREQUAL "FFFF")
    math(EXPR glyph "${glyph} + 1")
    set(inSequence FALSE)
  elseif(word STREQUAL "FFFE")
    set(inSequence TRUE)
  elseif(NOT inSequence AND NOT DEFINED glyphOf${word})
    set(glyphOf${word} ${glyph})
  endif()
endwhile()

# The game's table: 256 code points in CP437 order.
file(READ "${CP437_TABLE}" cp437)
string(REGEX MATCHALL "0x[0-9A-Fa-f]+" codePoints "${cp437}")
list(LENGTH codePoints count)
if(NOT count EQUAL 256)
  message(FATAL_ERROR "${CP437_TABLE} holds ${count} code points; 256 are needed")
endif()

get_filename_component(fontName "${FONT}" NAME)
set(text "// Made by glyph_table.cmake from ${fontName}: the glyph of each CP437 code.\n")
set(code 0)
foreach(codePoint IN LISTS codePoints)
  string(SUBSTRING "${codePoint}" 2 -1 digits)
  string(TOUPPER "${digits}" digits)
  string(LENGTH "${digits}" length)
  while(length LESS 4)
    set(digits "0${digits}")
    math(EXPR length "${length} + 1")
  endwhile()
  if(NOT DEFINED glyphOf${digits})
    message(FATAL_ERROR "${FONT} has no glyph for CP437 code ${code} (U+${digits})")
  endif()
  math(EXPR start "(4 + ${glyphOf${digits}} * 16) * 2")
  string(SUBSTRING "${font}" ${start} 32 rows)
  string(REGEX REPLACE "(..)" "0x\\1," rows "${rows}")
  string(APPEND text "${rows} // ${code} U+${digits}\n")
  math(EXPR code "${code} + 1")
endforeach()

# Written only when it changes, so a rerun rebuilds nothing.
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
