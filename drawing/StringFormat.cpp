// Every operation of StringFormat is a forwarder in its header; compiling the header here keeps it
// complete on its own.
#include "drawing/StringFormat.h"
