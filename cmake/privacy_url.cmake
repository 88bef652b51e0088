# The privacy-policy page the settings open: a setting of the build, never of the store.
# Read by the desktop build and the web page alike.
set(SPADES_PRIVACY_URL "https://spadetable.example.org/privacy" CACHE STRING
    "The privacy-policy address the settings open (https only)")
if(NOT SPADES_PRIVACY_URL MATCHES "^https://[A-Za-z0-9.-]+(/[A-Za-z0-9._~/%-]*)?$")
  message(FATAL_ERROR "SPADES_PRIVACY_URL must be a plain https address, not '${SPADES_PRIVACY_URL}'")
endif()
