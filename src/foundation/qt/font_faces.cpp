/*
 * Maps stored face names to installed families through one table. row_of finds a row by name
 * without regard to case, falling back on the first row, and face_family and face_font both read
 * the row it returns.
 */
#include "foundation/qt/font_faces.h"

#include <QStringList>

#include <algorithm>
#include <cctype>
#include <iterator>

namespace qv {

namespace {

struct FaceRow {
    const char* face;
    const char* family;   // from fonts-liberation2
    const char* fallback; // the same metrics under another name
    QFont::StyleHint hint;
};

// row_of returns the first row for any face not listed, so the first row's place decides what
// unlisted faces draw as.
constexpr FaceRow kFaces[] = {
    {"Arial", "Liberation Sans", "Arimo", QFont::SansSerif},
    {"ArialCE", "Liberation Sans", "Arimo", QFont::SansSerif},
    {"Dialog", "Liberation Sans", "Arimo", QFont::SansSerif},
    {"Times New Roman", "Liberation Serif", "Tinos", QFont::Serif},
    {"Courier New", "Liberation Mono", "Cousine", QFont::Monospace},
};

bool same_face(std::string_view a, std::string_view b)
{
    // The four-iterator form of equal also compares lengths, so "Arial" does not match "ArialCE".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

const FaceRow& row_of(std::string_view face)
{
    const auto found = std::find_if(std::begin(kFaces), std::end(kFaces),
                                    [face](const FaceRow& row) { return same_face(row.face, face); });
    return found != std::end(kFaces) ? *found : kFaces[0];
}

} // namespace

QString face_family(std::string_view face)
{
    return QString::fromLatin1(row_of(face).family);
}

QFont face_font(std::string_view face)
{
    const FaceRow& row = row_of(face);
    QFont font(QString::fromLatin1(row.family));
    // The fallback family is listed after the main one, so it is tried when the main one is
    // missing. The style hint picks a generic family only when neither is installed.
    font.setFamilies({QString::fromLatin1(row.family), QString::fromLatin1(row.fallback)});
    font.setStyleHint(row.hint);
    return font;
}

} // namespace qv
