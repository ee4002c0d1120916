#include "shell/splash_form.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// One card of the fan on the title picture.
void DrawTitleCard(QPainter& p, const QPointF& at, qreal angle, const QString& rank, const QString& suit,
                   const QColor& ink) {
  p.save();
  p.translate(at);
  p.rotate(angle);
  const QRectF card(-36, -50, 72, 100);
  p.setPen(QPen(QColor(90, 90, 90), 1.2));
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, 6, 6);
  p.setPen(ink);
  QFont corner("Serif");
  corner.setPixelSize(15);
  corner.setBold(true);
  p.setFont(corner);
  p.drawText(QRectF(card.left() + 5, card.top() + 3, 24, 18), Qt::AlignLeft | Qt::AlignTop, rank);
  QFont pip("Serif");
  pip.setPixelSize(40);
  p.setFont(pip);
  p.drawText(card, Qt::AlignCenter, suit);
  p.restore();
}

}  // namespace

QImage SplashTitlePicture(int width, int height) {
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // A fan of four aces, spades to diamonds.
  const QColor black(20, 20, 20), red(200, 20, 30);
  const QPointF centre(width / 2.0, height * 0.40);
  const struct {
    qreal angle;
    const char16_t* suit;
    bool red;
  } cards[] = {{-27, u"\u2660", false}, {-9, u"\u2665", true}, {9, u"\u2663", false}, {27, u"\u2666", true}};
  for (const auto& c : cards) {
    QPointF at = centre + QPointF(c.angle * 2.2, qAbs(c.angle) * 0.45);
    DrawTitleCard(p, at, c.angle, "A", QString::fromUtf16(c.suit), c.red ? red : black);
  }

  // The title below the fan: dark green letters with a light shadow.
  QFont title("Serif");
  title.setPixelSize(height / 6);
  title.setBold(true);
  title.setItalic(true);
  p.setFont(title);
  const QRectF titleRect(0, height * 0.68, width, height * 0.26);
  p.setPen(QColor(190, 210, 190));
  p.drawText(titleRect.translated(2, 2), Qt::AlignHCenter | Qt::AlignTop, "Mirtello");
  p.setPen(QColor(0, 100, 40));
  p.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop, "Mirtello");
  return img;
}

TfrmSplashForm::TfrmSplashForm(QWidget* owner) : C_TAdvancedForm(owner) {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  SetFixedClientSize(*this, kClientWidth, kClientHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* band = new QFrame(this);
  band->setObjectName("pnlBand");
  band->setGeometry(0, kClientHeight - kBandHeight, kClientWidth, kBandHeight);
  band->setAutoFillBackground(true);
  QPalette bandPal = band->palette();
  bandPal.setColor(QPalette::Window, Qt::black);
  band->setPalette(bandPal);

  imgMirtello = new QLabel(this);
  imgMirtello->setObjectName("imgMirtello");
  imgMirtello->setGeometry(0, 0, kClientWidth, kClientHeight - kBandHeight);
  imgMirtello->setPixmap(QPixmap::fromImage(SplashTitlePicture(kClientWidth, kClientHeight - kBandHeight)));
  FormCreated();
}

void TfrmSplashForm::ShowAndPaint() {
  show();
  repaint();
  QCoreApplication::processEvents();
}

void TfrmSplashForm::showEvent(QShowEvent* event) {
  C_TAdvancedForm::showEvent(event);
  repaint();
}

void TfrmSplashForm::changeEvent(QEvent* event) {
  C_TAdvancedForm::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) repaint();
}
