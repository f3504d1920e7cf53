/*
 * Turns the build's VIEWER_CONTENT_SITE_HOST macro into a fresh string on each call.
 */
#include "app/ContentSite.h"

std::string ContentSiteHost()
{
    return VIEWER_CONTENT_SITE_HOST;
}
