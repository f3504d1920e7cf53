#pragma once

#include <string>

// The host, or host:port, of the content site whose pages the two panes show. A build
// setting; the program keeps no settings of its own.
std::string ContentSiteHost();
