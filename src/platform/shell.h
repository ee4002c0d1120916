#pragma once
// Links handed to the desktop: web pages and mail only. Nothing that could name a local file
// or a program is ever opened. Tests put a recording stand-in in its place.
#include <string>

namespace platform {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens an address (already checked by OpenUrl) with the desktop's handler.
  virtual bool Open(const std::string& url) = 0;
};

Shell& GetShell();
// Replaces the shell; nullptr puts the real one back. The caller keeps ownership.
void SetShell(Shell* shell);

// Percent-encodes every byte but the unreserved ones (letters, digits, "-._~"), for texts put
// into a link.
std::string PercentEncode(const std::string& text);

// The address in its sent form when it is an http, https or mailto link (scheme without regard
// to case, web links with a host); bytes that cannot stand in an address are percent-encoded.
// Empty when the address is refused.
std::string CheckedUrl(const std::string& address);

// Opens a checked address with the busy cursor shown meanwhile; the answer follows the
// system's convention: above 32 when the link was handed over, 2 for a refused address and
// 31 when the desktop had no handler.
int OpenUrl(const std::string& address);

}  // namespace platform
