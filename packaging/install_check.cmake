# Installs the build into a fresh prefix and tries it from another folder, as a player
# would: the programs start, the game draws its table headless, the menu entry, the icons
# and the man pages are where the desktop looks for them, the desktop entry and the store
# metadata pass their validators (where those are installed), and no installed file
# carries the path of the build folder.
#   cmake -DBUILD_DIR=... -DWORK=... -DAPP_ID=... -DVERSION=... -DPROGRAMS=...
#         -DICON_SIZES=... -DMAN_PAGES=... -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
set(prefix ${WORK}/prefix)
set(elsewhere ${WORK}/elsewhere)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${prefix} ${elsewhere}/home)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "failed (${code}): ${ARGN}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_file path)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

# Width and height from a PNG's header.
function(png_size file outW outH)
  file(READ ${file} magic LIMIT 8 HEX)
  if(NOT magic STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "not a PNG: ${file}")
  endif()
  file(READ ${file} w OFFSET 16 LIMIT 4 HEX)
  file(READ ${file} h OFFSET 20 LIMIT 4 HEX)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${outW} ${w} PARENT_SCOPE)
  set(${outH} ${h} PARENT_SCOPE)
endfunction()

# Stripped, as `make install` and the package install; what is left must not name the build.
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --strip)

foreach(program IN LISTS PROGRAMS)
  expect_file(${program})
endforeach()
expect_file(share/doc/spade-table/copyright)
expect_file(share/doc/spade-table/changelog.gz)
expect_file(share/applications/${APP_ID}.desktop)
expect_file(share/metainfo/${APP_ID}.metainfo.xml)
expect_file(share/icons/hicolor/scalable/apps/${APP_ID}.svg)
file(READ ${prefix}/share/icons/hicolor/scalable/apps/${APP_ID}.svg svg LIMIT 400)
if(NOT svg MATCHES "<svg")
  message(FATAL_ERROR "the scalable icon is not an SVG document")
endif()
foreach(size IN LISTS ICON_SIZES)
  set(icon share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  expect_file(${icon})
  png_size(${prefix}/${icon} w h)
  if(NOT w EQUAL size OR NOT h EQUAL size)
    message(FATAL_ERROR "${icon} is ${w} x ${h}")
  endif()
endforeach()
foreach(page IN LISTS MAN_PAGES)
  expect_file(share/man/${page})
  execute_process(COMMAND gzip -dc ${prefix}/share/man/${page} OUTPUT_VARIABLE text
                  RESULT_VARIABLE unzipped)
  # Written from --help: the page lists the options the program prints there, with the
  # sections a packager looks for.
  if(NOT unzipped EQUAL 0 OR NOT text MATCHES "\\.TH " OR NOT text MATCHES "\\\\-\\\\-version")
    message(FATAL_ERROR "share/man/${page} is not a gzipped man page written from --help")
  endif()
  foreach(section IN ITEMS "EXIT STATUS" "FILES" "SEE ALSO")
    if(NOT text MATCHES "\\.SH \"?${section}")
      message(FATAL_ERROR "share/man/${page} has no ${section} section")
    endif()
  endforeach()
endforeach()

# From another folder, with an empty home: nothing may come from the build or the
# working folder, and the player's own data is not touched.
set(env ${CMAKE_COMMAND} -E env HOME=${elsewhere}/home XDG_DATA_HOME=${elsewhere}/home/data
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy)
# Every program answers --version with its installed name, the version and the licence,
# and --help on stdout with its usage under the same name.
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name ${program} NAME)
  run(${env} ${prefix}/${program} --version)
  if(NOT out MATCHES "^${name} ${VERSION}\n" OR NOT out MATCHES "License: MIT")
    message(FATAL_ERROR "${name} --version printed \"${out}\"")
  endif()
  run(${env} ${prefix}/${program} --help)
  if(NOT out MATCHES "^Usage: ${name} ")
    message(FATAL_ERROR "${name} --help printed \"${out}\"")
  endif()
endforeach()
run(${env} ${prefix}/games/spade-table --screenshot table.png --after 2 --seed 3)
png_size(${elsewhere}/table.png w h)
if(w LESS 100 OR h LESS 100)
  message(FATAL_ERROR "the installed game's screenshot is ${w} x ${h}")
endif()

# With no display the game says so and stops, instead of playing where nobody sees it
# while it holds the saved game's lock.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        --unset=SDL_VIDEODRIVER HOME=${elsewhere}/home
                        ${prefix}/games/spade-table --data-dir ${WORK}/no-display
                WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE code ERROR_VARIABLE err
                OUTPUT_QUIET TIMEOUT 20)
if(code EQUAL 0 OR NOT err MATCHES "no display")
  message(FATAL_ERROR "with no display the game exited ${code}: ${err}")
endif()
if("games/spade-table-arena" IN_LIST PROGRAMS AND "games/spade-table-seat" IN_LIST PROGRAMS)
  # The installed arena plays the installed seat program across a pipe.
  run(${prefix}/games/spade-table-arena --matches 1 --seed 2 --play-samples 4 --bid-samples 4
      --seats "pipe:${prefix}/games/spade-table-seat --policy expert --play-samples 4 --bid-samples 4,rule-competative,random,rule-relax")
  if(NOT out MATCHES "\"summary\":\"spades-arena\",\"matches\":1,")
    message(FATAL_ERROR "the installed arena with a pipe seat printed \"${out}\"")
  endif()
endif()

# The headless modes play on a store of their own: nothing lands in the player's folder.
file(GLOB_RECURSE written ${elsewhere}/home/*)
if(written)
  message(FATAL_ERROR "the headless runs wrote into the home folder: ${written}")
endif()

execute_process(COMMAND grep -rlF ${BUILD_DIR} ${prefix} OUTPUT_VARIABLE baked)
if(baked)
  message(FATAL_ERROR "installed files name the build folder ${BUILD_DIR}:\n${baked}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  run(${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/${APP_ID}.desktop)
  if(out)
    message(FATAL_ERROR "desktop-file-validate:\n${out}")
  endif()
else()
  message(STATUS "desktop-file-validate is not installed; the desktop entry is not validated")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  run(${APPSTREAMCLI} validate --no-net ${prefix}/share/metainfo/${APP_ID}.metainfo.xml)
  # No error and no warning (notes and pedantic hints aside).
  if(out MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "appstreamcli validate:\n${out}")
  endif()
else()
  message(STATUS "appstreamcli is not installed; the store metadata is not validated")
endif()
message(STATUS "installed into ${prefix} and ran it from ${elsewhere}")
