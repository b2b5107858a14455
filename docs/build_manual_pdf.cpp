// faltrix_manual_pdf: builds the user manual's PDF from its Markdown chapters at build time,
// without a display.
//
//   faltrix_manual_pdf OUT.pdf VERSION PICTURE_FOLDER CHAPTER.md...
//
// A title page, a table of contents of the chapters (level 1) and sections (level 2) with their
// page numbers, then the chapters, each on a new page, with page numbers below. Pictures are
// named relative to PICTURE_FOLDER; one that is not there is replaced by its caption in italics,
// so that the manual builds before the pictures can be drawn. Exit status 0 written, 1 a chapter
// could not be read or the PDF not written, 2 wrong usage.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Dpi = 300;
constexpr qreal MarginMm = 20.0;
const char* const FontFamily = "DejaVu Sans";

struct Heading {
  int level;
  QString text;
  int page;  // counted from 0 within the chapters
};

// One PDF page's drawing area in device pixels, and the painter that fills the pages in turn.
class PdfPages {
 public:
  explicit PdfPages(QPdfWriter& writer) : writer_(writer), painter_(&writer) {
    const QRect area = writer.pageLayout().paintRectPixels(Dpi);
    size_ = area.size();
  }
  QSizeF size() const { return size_; }
  bool isActive() const { return painter_.isActive(); }
  QPainter& painter() { return painter_; }

  // Starts the next page (the first is open already) and returns its 1-based number.
  int next() {
    if (pageNumber_ > 0) writer_.newPage();
    return ++pageNumber_;
  }
  void drawFooter(int number) {
    painter_.save();
    QFont font(FontFamily, 8);
    painter_.setFont(font);
    const QRectF footer(0, size_.height() + Dpi / 12.0, size_.width(), Dpi / 4.0);
    painter_.drawText(footer, Qt::AlignHCenter | Qt::AlignTop, QString::number(number));
    painter_.restore();
  }

 private:
  QPdfWriter& writer_;
  QPainter painter_;
  QSizeF size_;
  int pageNumber_ = 0;
};

QTextDocument* newDocument(QPdfWriter& writer, QSizeF pageSize, QObject* owner) {
  auto* document = new QTextDocument(owner);
  document->documentLayout()->setPaintDevice(&writer);
  document->setDefaultFont(QFont(FontFamily, 10));
  document->setPageSize(pageSize);
  document->setDocumentMargin(0);
  return document;
}

// Each chapter begins on a new page; the headings get a little air above them.
void breakBeforeChapters(QTextDocument& document) {
  bool first = true;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level == 0) continue;
    QTextBlockFormat format = block.blockFormat();
    format.setTopMargin(level == 1 ? 0 : 12);
    if (level == 1 && !first) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    first = first && level != 1;
    QTextCursor(block).setBlockFormat(format);
  }
}

// Tables get air in their cells, without the paragraph spacing of body text, and thin borders that
// collapse into one grid.
void styleTables(QTextDocument& document) {
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    QTextTableFormat format = table->format();
    format.setCellPadding(Dpi / 40.0);
    format.setCellSpacing(0);
    format.setBorder(Dpi / 150.0);
    format.setBorderBrush(Qt::gray);
    format.setBorderCollapse(true);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    table->setFormat(format);
  }
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextCursor cursor(block);
    if (!cursor.currentTable()) continue;
    QTextBlockFormat format = block.blockFormat();
    format.setTopMargin(0);
    format.setBottomMargin(0);
    cursor.setBlockFormat(format);
  }
}

// Loads each picture from `folder` and scales it to at most the text width (and its own size at
// 200 dpi); a missing picture becomes its caption in italics.
void placePictures(QTextDocument& document, const QString& folder, qreal textWidthDevice) {
  struct Found {
    int position, length;
    QTextImageFormat format;
  };
  std::vector<Found> pictures;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        pictures.push_back({it.fragment().position(), it.fragment().length(),
                            it.fragment().charFormat().toImageFormat()});
  // Back to front, so that replacing a picture by a longer caption moves no later position.
  for (auto found = pictures.rbegin(); found != pictures.rend(); ++found) {
    QTextCursor cursor(&document);
    cursor.setPosition(found->position);
    cursor.setPosition(found->position + found->length, QTextCursor::KeepAnchor);
    const QString name = found->format.name();
    const QImage image(folder + '/' + name);
    if (image.isNull()) {
      QTextCharFormat italic;
      italic.setFontItalic(true);
      const QString caption = found->format.property(QTextFormat::ImageAltText).toString();
      cursor.insertText("[Bild: " + (caption.isEmpty() ? name : caption) + "]", italic);
      continue;
    }
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    // Image sizes are in 96-dpi pixels, which the layout scales to the writer's resolution.
    const qreal toLayout = 96.0 / Dpi;
    const qreal width = std::min(textWidthDevice * 0.9, image.width() * Dpi / 200.0) * toLayout;
    QTextImageFormat format = found->format;
    format.setWidth(width);
    format.setHeight(width * image.height() / image.width());
    cursor.setCharFormat(format);
  }
}

std::vector<Heading> findHeadings(QTextDocument& document) {
  std::vector<Heading> headings;
  QAbstractTextDocumentLayout* layout = document.documentLayout();
  const qreal pageHeight = document.pageSize().height();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level == 1 || level == 2)
      headings.push_back({level, block.text(),
                          static_cast<int>(layout->blockBoundingRect(block).top() / pageHeight)});
  }
  return headings;
}

QString tableOfContentsHtml(const std::vector<Heading>& headings, int firstChapterPage) {
  QString html = "<h1>Inhalt</h1><table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">";
  for (const Heading& heading : headings) {
    const QString text = heading.text.toHtmlEscaped();
    const QString indent = heading.level == 1 ? "" : "&nbsp;&nbsp;&nbsp;&nbsp;";
    const QString cell = heading.level == 1 ? "<b>" + text + "</b>" : text;
    html += QString("<tr><td>%1%2</td><td align=\"right\">%3</td></tr>")
                .arg(indent, cell)
                .arg(firstChapterPage + heading.page);
  }
  return html + "</table>";
}

void drawTitlePage(PdfPages& pages, const QString& version) {
  QPainter& painter = pages.painter();
  const QSizeF size = pages.size();
  painter.save();
  painter.setFont(QFont(FontFamily, 36, QFont::Bold));
  painter.drawText(QRectF(0, size.height() * 0.28, size.width(), Dpi), Qt::AlignHCenter, "Faltrix");
  painter.setFont(QFont(FontFamily, 18));
  painter.drawText(QRectF(0, size.height() * 0.28 + Dpi, size.width(), Dpi), Qt::AlignHCenter,
                   "Bedienungsanleitung");
  painter.setFont(QFont(FontFamily, 11));
  painter.drawText(QRectF(0, size.height() * 0.28 + 1.8 * Dpi, size.width(), 2 * Dpi),
                   Qt::AlignHCenter,
                   "STL-Dateien ansehen, prüfen, reparieren und konvertieren\nVersion " + version);
  painter.restore();
}

// Draws every page of `document`, with page numbers when `numbered`.
void drawDocument(PdfPages& pages, QTextDocument& document, bool numbered) {
  const QSizeF size = pages.size();
  QPainter& painter = pages.painter();
  for (int page = 0; page < document.pageCount(); ++page) {
    const int number = pages.next();
    painter.save();
    painter.translate(0, -page * size.height());
    document.drawContents(&painter, QRectF(0, page * size.height(), size.width(), size.height()));
    painter.restore();
    if (numbered) pages.drawFooter(number);
  }
}

bool readChapters(const QStringList& paths, QString& markdown) {
  for (const QString& path : paths) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "%s: cannot be read\n", qPrintable(path));
      return false;
    }
    markdown += QString::fromUtf8(file.readAll()) + "\n\n";
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The tool never shows a window; fonts come from fontconfig all the same.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() < 5) {
    std::fprintf(stderr,
                 "usage: faltrix_manual_pdf OUT.pdf VERSION PICTURE_FOLDER CHAPTER.md...\n");
    return 2;
  }
  const QString output = arguments.at(1);
  const QString version = arguments.at(2);
  const QString pictureFolder = arguments.at(3);
  QString markdown;
  if (!readChapters(arguments.mid(4), markdown)) return 1;

  QPdfWriter writer(output);
  writer.setResolution(Dpi);
  writer.setTitle("Faltrix Bedienungsanleitung " + version);
  writer.setCreator("Faltrix");
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                   QPageLayout::Millimeter));
  PdfPages pages(writer);
  if (!pages.isActive()) {
    std::fprintf(stderr, "%s: cannot be written\n", qPrintable(output));
    return 1;
  }

  QTextDocument* chapters = newDocument(writer, pages.size(), &application);
  chapters->setMarkdown(markdown);
  breakBeforeChapters(*chapters);
  styleTables(*chapters);
  placePictures(*chapters, pictureFolder, pages.size().width());
  const std::vector<Heading> headings = findHeadings(*chapters);

  // The contents' own length decides where the chapters begin; its page numbers do not change it.
  QTextDocument* contents = newDocument(writer, pages.size(), &application);
  contents->setHtml(tableOfContentsHtml(headings, 0));
  const int firstChapterPage = 2 + contents->pageCount();
  contents->setHtml(tableOfContentsHtml(headings, firstChapterPage));

  pages.next();
  drawTitlePage(pages, version);
  drawDocument(pages, *contents, false);
  drawDocument(pages, *chapters, true);
  if (!pages.painter().end()) {
    std::fprintf(stderr, "%s: cannot be written\n", qPrintable(output));
    return 1;
  }
  return 0;
}
