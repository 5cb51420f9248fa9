#include "MetafileTestBytes.h"

#include "platform/metafile/Metafile.h"
#include "platform/metafile/MetafileClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace metafiletest;
using plat::metafile::ClipboardMetafile;

namespace {

class MetafileClipboard : public ::testing::Test {
protected:
    void TearDown() override { QGuiApplication::clipboard()->clear(); }

    // Puts data under each mime type on the clipboard, and nothing else.
    static void Offer(const std::vector<std::pair<QString, Bytes>>& items)
    {
        auto* data = new QMimeData;
        for (const auto& [type, bytes] : items)
            data->setData(type,
                          QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        QGuiApplication::clipboard()->setMimeData(data);
    }
};

} // namespace

TEST_F(MetafileClipboard, OffersNothingWithoutMetafile)
{
    QGuiApplication::clipboard()->setText("du texte");
    EXPECT_EQ(plat::metafile::ClipboardOfferedMetafile(), ClipboardMetafile::None);
    EXPECT_FALSE(plat::metafile::ReadClipboardMetafile().has_value());

    Offer({{"image/x-emf", {}}});
    EXPECT_FALSE(plat::metafile::ReadClipboardMetafile().has_value());
}

TEST_F(MetafileClipboard, ReadsEnhancedMetafileOfEachType)
{
    const Bytes emf = EmfBuilder().Add(plat::metafile::emr::SetMapMode, {4}).Build();
    for (const std::string& type : plat::metafile::ClipboardEnhancedMetafileTypes()) {
        SCOPED_TRACE(type);
        Offer({{QString::fromStdString(type), emf}});
        EXPECT_EQ(plat::metafile::ClipboardOfferedMetafile(), ClipboardMetafile::Enhanced);
        const auto bytes = plat::metafile::ReadClipboardMetafile();
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, emf);
        EXPECT_EQ(plat::metafile::Metafile::FromBytes(*bytes).GetRecordCount(), 3u);
    }
}

TEST_F(MetafileClipboard, PrefersEnhancedToWindowsMetafile)
{
    const Bytes emf = EmfBuilder().Build();
    const Bytes wmf = WmfBuilder().Build();

    Offer({{"image/x-wmf", wmf}});
    EXPECT_EQ(plat::metafile::ClipboardOfferedMetafile(), ClipboardMetafile::Windows);
    EXPECT_EQ(plat::metafile::ReadClipboardMetafile(), std::optional<Bytes>(wmf));

    Offer({{"image/x-wmf", wmf}, {"image/x-emf", emf}});
    EXPECT_EQ(plat::metafile::ClipboardOfferedMetafile(), ClipboardMetafile::Enhanced);
    EXPECT_EQ(plat::metafile::ReadClipboardMetafile(), std::optional<Bytes>(emf));
}
