#pragma once
// Inside the database core only: the database library's headers. Its optional integration with Boost types is
// not used by this program (no Boost type crosses the library here), so those parts stay out of the build.
#include <soci/soci-config.h>
#undef SOCI_HAVE_BOOST
#undef SOCI_HAVE_BOOST_DATE_TIME
#include <soci/soci.h>
