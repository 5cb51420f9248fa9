#include "platform/system/RichText.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

namespace plat::system {

namespace {

RichTextRun RunOf(const QTextCharFormat& format)
{
    RichTextRun run;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        run.face = families.first().trimmed().toStdString();
    const double size = format.fontPointSize();
    run.pointSize = size > 0.0 && size < 100000.0 ? size : 0.0;
    run.bold = format.fontWeight() >= QFont::DemiBold;
    run.italic = format.fontItalic();
    run.underline = format.fontUnderline();
    run.strikeOut = format.fontStrikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor colour = format.foreground().color();
        if (colour.isValid())
            run.colour = static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
                         static_cast<uint32_t>(colour.blue()) << 16;
    }
    return run;
}

bool SameStyle(const RichTextRun& a, const RichTextRun& b)
{
    return a.face == b.face && a.pointSize == b.pointSize && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.colour == b.colour;
}

void Append(std::vector<RichTextRun>& runs, RichTextRun run)
{
    if (run.text.empty())
        return;
    if (!runs.empty() && SameStyle(runs.back(), run))
        runs.back().text += run.text;
    else
        runs.push_back(std::move(run));
}

} // namespace

std::vector<RichTextRun> ReadHtmlRuns(const std::string& html)
{
    std::vector<RichTextRun> runs;
    if (html.empty() || html.size() > MaxRichTextBytes)
        return runs;
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    bool firstBlock = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!firstBlock && !runs.empty()) {
            // The break takes the style of the text before it.
            RichTextRun lineBreak = runs.back();
            lineBreak.text = "\r";
            Append(runs, std::move(lineBreak));
        }
        firstBlock = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QString text = fragment.text();
            // Line separators inside a paragraph (<br>) break the line as well; objects
            // (pictures) have no text to give.
            text.replace(QChar::LineSeparator, QLatin1Char('\r'));
            text.remove(QChar::ObjectReplacementCharacter);
            text.replace(QChar::Nbsp, QLatin1Char(' '));
            RichTextRun run = RunOf(fragment.charFormat());
            run.text = text.toStdString();
            Append(runs, std::move(run));
        }
    }
    // Trailing breaks carry nothing.
    while (!runs.empty()) {
        std::string& text = runs.back().text;
        while (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (!text.empty())
            break;
        runs.pop_back();
    }
    return runs;
}

} // namespace plat::system
