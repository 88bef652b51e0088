# The privacy-policy page the settings open: a setting of the build, never of the store.
# Read by the desktop build and the web page alike. Empty (the default): the settings say
# in the game what it keeps and that it sends nothing; a build that has a page names it.
set(SPADES_PRIVACY_URL "" CACHE STRING
    "The privacy-policy address the settings open (https only; empty: none)")
if(NOT SPADES_PRIVACY_URL STREQUAL "" AND
   NOT SPADES_PRIVACY_URL MATCHES "^https://[A-Za-z0-9.-]+(/[A-Za-z0-9._~/%-]*)?$")
  message(FATAL_ERROR "SPADES_PRIVACY_URL must be a plain https address, not '${SPADES_PRIVACY_URL}'")
endif()
