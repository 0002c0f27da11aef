# Writes a program's manual page from what it answers to --help and --version
# in English, compressed as Debian wants it (gzip -9n: no name, no time stamp).
#   cmake -DPROGRAM=<built program> -DCOMMAND=<installed name> -DPACKAGE=<package>
#         -DVERSION=<version> -DDATE=<YYYY-MM-DD> -DOUTPUT=<page.1.gz> -P SuiteManPage.cmake
cmake_minimum_required(VERSION 3.22)
foreach(variable PROGRAM COMMAND PACKAGE VERSION DATE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "SuiteManPage.cmake: ${variable} is not given")
  endif()
endforeach()

# Started under its installed name, the program names itself so in the usage line.
get_filename_component(work "${OUTPUT}" DIRECTORY)
set(work "${work}/${COMMAND}.d")
file(MAKE_DIRECTORY "${work}")
file(CREATE_LINK "${PROGRAM}" "${work}/${COMMAND}" SYMBOLIC)

function(answer option result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_MESSAGES --unset=DISPLAY --unset=WAYLAND_DISPLAY
            LC_ALL=C LANG=C ASAN_OPTIONS=detect_leaks=0 "${work}/${COMMAND}" ${option}
    OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR text STREQUAL "")
    message(FATAL_ERROR "${COMMAND} ${option} failed (${status}): ${errors}")
  endif()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()
answer(--help help)
answer(--version version)

# Roff: a backslash is \e, a minus of an option is \-, a line may not start with a dot.
function(roff text result)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|[[ |,])-" "\\1\\\\-" text "${text}")
  string(REGEX REPLACE "(^|[[ |,]\\\\-)-" "\\1\\\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# An option's names in bold, its value in italics: "--register <folder>".
function(roff_option names result)
  if(names MATCHES "^([^<]*[^ <]) (<.*>)$")
    roff("${CMAKE_MATCH_1}" bold)
    roff("${CMAKE_MATCH_2}" italic)
    set(${result} "\\fB${bold}\\fR \\fI${italic}\\fR" PARENT_SCOPE)
  else()
    roff("${names}" bold)
    set(${result} "\\fB${bold}\\fR" PARENT_SCOPE)
  endif()
endfunction()

string(REGEX REPLACE "\n$" "" help "${help}")
# A semicolon would split a line of the list: kept aside until the page is written.
set(semicolon "<semicolon>")
string(REPLACE ";" "${semicolon}" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
list(POP_FRONT lines usage)
if(NOT usage MATCHES "^Usage: ${COMMAND} ")
  message(FATAL_ERROR "${COMMAND} --help does not start with its usage line: ${usage}")
endif()

# The paragraph under the usage line, then headed tables of options.
set(description "")
set(sections "")
set(section "")
set(in_table FALSE)
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  elseif(line MATCHES "^([A-Za-z][A-Za-z ]*):$")
    string(TOUPPER "${CMAKE_MATCH_1}" heading)
    string(APPEND sections "${section}.SH \"${heading}\"\n")
    set(section "")
    set(in_table TRUE)
  elseif(NOT in_table)
    string(APPEND description " ${line}")
  elseif(line MATCHES "^  (-[^ ]*( [^ ]+)*)(  +(.*))?$")
    roff_option("${CMAKE_MATCH_1}" names)
    roff("${CMAKE_MATCH_4}" text)
    string(APPEND section ".TP\n${names}\n")
    if(NOT text STREQUAL "")
      string(APPEND section "${text}\n")
    endif()
  elseif(line MATCHES "^ +(.*)$")
    roff("${CMAKE_MATCH_1}" text)
    string(APPEND section "${text}\n")
  else()
    message(FATAL_ERROR "${COMMAND} --help: a line the page cannot place: ${line}")
  endif()
endforeach()
string(APPEND sections "${section}")
string(STRIP "${description}" description)
roff("${description}" description)

# The whatis line: the name and the description, without its full stop.
string(REGEX REPLACE "\\.$" "" summary "${description}")

string(REGEX REPLACE "\n$" "" version "${version}")
string(REPLACE "\n" ";" notice "${version}")
list(POP_FRONT notice)
set(copyright "")
foreach(line IN LISTS notice)
  roff("${line}" line)
  string(APPEND copyright "${line}\n.br\n")
endforeach()

roff("${COMMAND}" command)
string(TOUPPER "${command}" title)
roff("${DATE}" date)
set(page ".TH ${title} 1 \"${date}\" \"${PACKAGE} ${VERSION}\" \"User Commands\"
.SH NAME
${command} \\- ${summary}
.SH SYNOPSIS
.B ${command}
[\\fIoptions\\fR]
.SH DESCRIPTION
${description}
${sections}.SH COPYRIGHT
${copyright}")

string(REPLACE "${semicolon}" ";" page "${page}")

get_filename_component(name "${OUTPUT}" NAME_WLE)
file(WRITE "${work}/${name}" "${page}")
execute_process(COMMAND gzip -9nf "${work}/${name}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${work}/${name}")
endif()
file(RENAME "${work}/${name}.gz" "${OUTPUT}")
