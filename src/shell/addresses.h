#pragma once
// The maker's web pages and mail addresses that menus and dialogs open. This build knows none of
// them: an empty address disables the command or link that would open it, rather than pointing
// at somebody else's site. Tests put addresses of their own in place.
#include <string>

struct MakerAddresses {
  std::string HomePageAddress;  // a bare host name; OpenLink adds the web scheme
  std::string ProductNewsPageAddress;
  std::string DownloadPageAddress;
  std::string OverallChampionsPageAddress;
  std::string SingleGameChampionsPageAddress;
  std::string SingleGameSubmissionPageAddress;
  std::string InfoMailAddress;
  std::string SalesMailAddress;
  std::string SupportMailAddress;
  std::string NewsletterMailAddress;
  std::string NewsletterPageAddress;
};

const MakerAddresses& Addresses();
// Replaces the addresses; nullptr puts the program's own (empty) ones back. The caller keeps
// ownership.
void SetAddresses(const MakerAddresses* addresses);
