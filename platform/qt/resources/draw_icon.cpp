// Draws the program's icon, a blue tile with a dot sending three echo waves, and writes
// it as the 64 x 64 PNG that the build embeds: draw_icon <output.png>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x0d, 0x47, 0xa1), 2));
  p.setBrush(QColor(0x15, 0x65, 0xc0));
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  const QPointF source(17, 48);
  const struct {
    double radius;
    QColor colour;
  } waves[] = {{13, Qt::white}, {23, Qt::white}, {33, QColor(0x90, 0xca, 0xf9)}};
  for (const auto& wave : waves) {
    QPen pen(wave.colour, 5.5);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF box(source.x() - wave.radius, source.y() - wave.radius, 2 * wave.radius,
                     2 * wave.radius);
    p.drawArc(box, 0, 90 * 16);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xff, 0xca, 0x28));
  p.drawEllipse(source, 6.5, 6.5);
  p.end();
  return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
