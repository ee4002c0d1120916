#include "platform/shell.h"

#include <QDesktopServices>
#include <QCursor>
#include <QGuiApplication>
#include <QUrl>

#include "platform/text.h"

namespace platform {
namespace {

class DesktopShell final : public Shell {
 public:
  bool Open(const std::string& url) override {
    return QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
  }
};

DesktopShell g_desktop;
Shell* g_shell = &g_desktop;

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Bytes allowed as they are in an address; the rest is percent-encoded ('%' itself stays, so an
// address that is already encoded keeps its meaning).
bool AddressByte(unsigned char c) {
  if (Unreserved(c)) return true;
  return std::string_view(":/?#[]@!$&'()*+,;=%").find(char(c)) != std::string_view::npos;
}

// Percent-encodes every byte that keep() does not let through.
std::string Encode(const std::string& text, bool (*keep)(unsigned char)) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (keep(c)) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

Shell& GetShell() { return *g_shell; }
void SetShell(Shell* shell) { g_shell = shell ? shell : &g_desktop; }

std::string PercentEncode(const std::string& text) { return Encode(text, Unreserved); }

std::string CheckedUrl(const std::string& address) {
  std::string sent = Encode(address, AddressByte);
  QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(sent), QUrl::StrictMode);
  if (!url.isValid()) return {};
  QString scheme = url.scheme().toLower();
  if (scheme == "mailto") return url.path().isEmpty() ? std::string() : sent;
  if ((scheme == "http" || scheme == "https") && !url.host().isEmpty()) return sent;
  return {};
}

int OpenUrl(const std::string& address) {
  std::string url = CheckedUrl(address);
  if (url.empty()) return 2;
  bool busy = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  if (busy) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  bool ok = GetShell().Open(url);
  if (busy) QGuiApplication::restoreOverrideCursor();
  return ok ? 42 : 31;
}

}  // namespace platform
