# Runs source_layers.cmake on small trees written for each case and checks what it answers: that
# it passes includes from below and names the file, the include and the rule of one that goes up.
#
#   cmake -DCHECK_SCRIPT=<source_layers.cmake> -DWORK_DIR=<scratch folder> -P source_layers_test.cmake

cmake_minimum_required(VERSION 3.25)

foreach(required CHECK_SCRIPT WORK_DIR)
    if(NOT ${required})
        message(FATAL_ERROR "source_layers_test.cmake needs -D${required}=...")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")

set(failures "")

# layer_case(<name> PASS|FAIL [MATCH <regex>...] FILES <path> <text> ...)
# Writes the files under <WORK_DIR>/<name>, runs the check, and expects it to pass or to fail with
# output that matches every MATCH.
function(layer_case name outcome)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "MATCH;FILES")
    set(tree "${WORK_DIR}/${name}")
    set(files ${arg_FILES})
    while(files)
        list(POP_FRONT files path text)
        file(WRITE "${tree}/${path}" "${text}\n")
    endwhile()
    file(MAKE_DIRECTORY "${tree}/src")
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${tree}" -P "${CHECK_SCRIPT}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # The check's message is wrapped to the terminal; the patterns read it as one line.
    string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
    set(problem "")
    if(outcome STREQUAL "PASS" AND NOT result EQUAL 0)
        set(problem "expected to pass, failed")
    elseif(outcome STREQUAL "FAIL" AND result EQUAL 0)
        set(problem "expected to fail, passed")
    endif()
    foreach(pattern IN LISTS arg_MATCH)
        if(NOT flat MATCHES "${pattern}")
            set(problem "${problem} output lacks \"${pattern}\"")
        endif()
    endforeach()
    if(problem)
        set(failures "${failures}\n${name}: ${problem}\n--- output:\n${output}" PARENT_SCOPE)
    endif()
endfunction()

layer_case(IncludesFromOwnFolderAndBelowPass PASS
    FILES
    src/platform/canvas.h [=[#pragma once]=]
    src/model/piece.h [=[#include "platform/canvas.h"]=]
    src/view/projection.h [=[#include "model/piece.h"]=]
    src/view/projection.cpp [=[#include "view/projection.h"
#include "platform/canvas.h"
#include <vector>]=]
    src/gui/main.cpp [=[#include "view/projection.h"
#include <QtWidgets/QApplication>]=])

layer_case(UpwardIncludeFromSourceFails FAIL
    MATCH "src/model/piece.cpp includes gui/qt_host.h, but gui lies above model \\(a file in model may include only from model, platform\\)"
    "broken in 1 place"
    FILES
    src/gui/qt_host.h [=[#pragma once]=]
    src/model/piece.cpp [=[#include "model/piece.h"
  #  include "gui/qt_host.h"]=])

layer_case(UpwardIncludeFromHeaderInAngleBracketsFails FAIL
    MATCH "src/view/scene.h includes editing/hit_test.h, but editing lies above view"
    FILES
    src/editing/hit_test.h [=[#pragma once]=]
    src/view/scene.h [=[#include <editing/hit_test.h>]=])

layer_case(UpwardIncludeByRelativePathFails FAIL
    MATCH "src/view/view_controls.cpp includes app/form.h, but app lies above view"
    FILES
    src/app/form.h [=[#pragma once]=]
    src/view/view_controls.cpp [=[#include "../app/form.h"]=])

# The document sits between model and view: the view shows a document, and no document knows how
# it is seen or saved.
layer_case(DocumentSitsBetweenModelAndView FAIL
    MATCH "src/document/construction.h includes io/construction_file.h, but io lies above document"
    "src/document/construction.h includes view/projection.h, but view lies above document" "broken in 2 place"
    FILES
    src/io/construction_file.h [=[#include "document/construction.h"]=]
    src/document/construction.h [=[#include "view/projection.h"
#include "io/construction_file.h"
#include "model/piece.h"]=]
    src/model/piece.h [=[#pragma once]=]
    src/view/projection.h [=[#pragma once]=]
    src/view/scene.cpp [=[#include "document/construction.h"]=])

layer_case(FolderOutsideTheLayersFails FAIL
    MATCH "src/widgets is no layer"
    FILES
    src/widgets/button.cpp [=[#include "platform/controls.h"]=])

if(failures)
    message(FATAL_ERROR "The layer check answered wrongly:${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
