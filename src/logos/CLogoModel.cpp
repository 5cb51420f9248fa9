#include "logos/CLogo.h"

CLogo::LogoPosition CLogo::GetFirstLogoPosition() { return m_logos.begin(); }
CLogo::LogoPosition CLogo::LogoListEnd() { return m_logos.end(); }
SElem* CLogo::GetNextLogo(LogoPosition& position) { return (position++)->get(); }
CLogo::LogoPosition CLogo::AddLogo(std::unique_ptr<SElem> logo) { m_logos.push_back(std::move(logo)); return std::prev(m_logos.end()); }
CLogo::LogoPosition CLogo::InsertLogoBefore(LogoPosition position, std::unique_ptr<SElem> logo) { return m_logos.insert(position, std::move(logo)); }
SElem* CLogo::GetLogo(int32_t) { return nullptr; }
SElem* CLogo::FindLogo(int32_t, int32_t) { return nullptr; }
std::string CLogo::GetFirstLogoName() { return {}; }
int32_t CLogo::PurgeLogoList() { return 0; }
bool CLogo::RemoveLogo(int32_t, bool) { return false; }
void CLogo::RemoveFlaggedLogos(const std::vector<int32_t>&) {}
void CLogo::PlaceLogo(int32_t, int32_t, SDoc*) {}
int32_t CLogo::GetKeywordCount(int32_t) const { return 0; }
bool CLogo::HasKeywords(int32_t) const { return false; }
void CLogo::GetLogoKeywords(int32_t, std::vector<std::string>&) const {}
void CLogo::SetLogoKeywords(int32_t, std::vector<std::string>&) {}
void CLogo::SetKeywordCount(int32_t, int32_t) {}
void CLogo::AddKeywords(int32_t, const std::vector<std::string>&) {}
void CLogo::AppendLogoKeywords(const std::vector<std::string>&) {}
void CLogo::CopyLogoKeywords(const CLogo&, int32_t) {}
void CLogo::ResetKeywords(int32_t) {}
void CLogo::ReplaceKeywords(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&, const std::string&, const std::string&, const std::string&) {}
void CLogo::CollectLogoPrices() {}
bool CLogo::HasPricedLogo() const { return false; }
void CLogo::ClearLogoPrices() {}
void CLogo::SetThumbnail(const plat::imaging::Bitmap&) {}
void CLogo::CopyThumbnail(const CLogo&) {}
int32_t CLogo::GetQuadrant(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 255; }
int32_t CLogo::QuadrantFromLetter(int32_t) { return -1; }
void CLogo::DrawPageLabel(plat::gdi::DC*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool, std::string, std::string, bool) {}
void CLogo::DrawLogoTitle(int32_t, int32_t, plat::gdi::DC*, const std::string&) {}
bool CLogo::RenderLogoInQuadrant(SElem&, plat::gdi::DC*, int32_t, int32_t, int32_t, int32_t, int32_t) { return false; }
bool CLogo::RenderLogoInRect(SElem&, plat::gdi::DC*, int32_t, int32_t, int32_t, int32_t) { return false; }
bool CLogo::RenderPreviewInRect(SElem&, plat::gdi::DC*, int32_t, int32_t, int32_t, int32_t) { return false; }
int32_t CLogo::DrawLogoPreview(PreviewRequest&) { return -3; }
int32_t CLogo::RenderLogoToBitmap(plat::imaging::Bitmap&, int32_t) { return 0; }
void CLogo::FormatLogoStatistics(SElem&, std::string& out, int32_t) { out.clear(); }
int32_t CLogo::PrintTrademarkNotice(plat::gdi::PrinterDC&, int32_t, int32_t) { return 1; }
void CLogo::CollectMatchingPaths(double, double, std::vector<std::unique_ptr<EPath>>&) {}
