/*
 * Paints grade colours, icons and payment symbols into list rows and grid cells, and skips a write
 * when the view's cached value already matches. The grade setters of rows and cells meet in
 * GradeColors::Apply, and their icon setters in two shared functions that take the view's cache by
 * reference. SetIconImageInfo reads the record or stack from the view, so that must be bound
 * first. A cache moves on even when the image handle is empty, so the handles belong in place
 * before the first write.
 */
#include "ui/grade_rows.h"

#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_field.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

namespace GradeColors {
namespace {
eng::ui::Color ToColor(const eng::Vector4& v) { return {v.x, v.y, v.z, v.w}; }
}  // namespace

// Writes `out` only on the paths that return true, so a caller must test the result before it
// reads the colour.
bool Frame(EGrade grade, eng::ui::Color& out) {
  switch (grade) {
    case EGrade::Gray: out = ToColor(StaticInfo::GradeColorGray); return true;
    case EGrade::White: out = ToColor(StaticInfo::GradeColorWhite); return true;
    case EGrade::Green: out = ToColor(StaticInfo::GradeColorGreen); return true;
    case EGrade::Blue: out = ToColor(StaticInfo::GradeColorBlue); return true;
    case EGrade::Purple: out = ToColor(StaticInfo::GradeColorPurple); return true;
    case EGrade::Red: out = ToColor(StaticInfo::GradeColorRed); return true;
    case EGrade::Yellow: out = ToColor(StaticInfo::GradeColorYellow); return true;
    default: return false;
  }
}

// Has a colour for whatever value comes in, unlike Frame. A view going from Red to None therefore
// ends with None's background behind a frame that is still red.
eng::ui::Color BackGround(EGrade grade) {
  switch (grade) {
    case EGrade::Gray: return ToColor(StaticInfo::GradeBackGroundColorGray);
    case EGrade::White: return ToColor(StaticInfo::GradeBackGroundColorWhite);
    case EGrade::Green: return ToColor(StaticInfo::GradeBackGroundColorGreen);
    case EGrade::Blue: return ToColor(StaticInfo::GradeBackGroundColorBlue);
    case EGrade::Purple: return ToColor(StaticInfo::GradeBackGroundColorPurple);
    case EGrade::Red: return ToColor(StaticInfo::GradeBackGroundColorRed);
    case EGrade::Yellow: return ToColor(StaticInfo::GradeBackGroundColorYellow);
    default: return ToColor(StaticInfo::GradeBackGroundColorNone);
  }
}

void Apply(EGrade grade, eng::ui::Image* frame, eng::ui::Image* background) {
  eng::ui::Color colour;
  if (Frame(grade, colour) && frame) frame->SetColor(colour);
  if (background) background->SetColor(BackGround(grade));
}
}  // namespace GradeColors

// Compares the record's asset type, not its item type, so going from one item to another with the
// same asset type costs no second sprite lookup. A null record leaves both the icon and the cache
// as they were.
void SetItemIconOnChange(eng::ui::Image* icon, EItemType& cache, const ItemInitial* record) {
  if (!record || record->m_eAssetItemType == cache) return;
  cache = record->m_eAssetItemType;
  const UIManager* ui = UIManager::Instance();
  if (icon && ui) icon->SetSprite(ui->GetItemSprite(cache));
}

// The character twin of SetItemIconOnChange. Its cache must be kept apart from the name cache,
// which holds the character type and not the asset type.
void SetCharacterIconOnChange(eng::ui::Image* icon, ECharacterType& cache, const CharacterInitial* record) {
  if (!record || record->m_eAssetCharacterType == cache) return;
  cache = record->m_eAssetCharacterType;
  const UIManager* ui = UIManager::Instance();
  if (icon && ui) icon->SetSprite(ui->GetCharacterSprite(cache));
}

// ---- Rows ----

void IndexActiveRowView::SetActiveGO(bool value) {
  // The cache stands for the object's state, so switch the object through here only: after a
  // direct SetActive elsewhere, a call with the cached value returns without touching it.
  if (m_bActiveGO == value) return;
  m_bActiveGO = value;
  gameObject().SetActive(value);
}

void IndexActiveRowView::Reflect(eng::FieldTable& t) { t.Add("m_iIndex", &IndexActiveRowView::m_iIndex); }

void IndexGradeActiveRowView::SetGrade(EGrade grade) {
  if (m_eGrade == grade) return;
  m_eGrade = grade;
  GradeColors::Apply(grade, m_pGradeImage.Get(), m_pIconBGImage.Get());
}

void IndexGradeActiveRowView::SetActiveGradeImageGO(bool value) {
  if (m_bActiveGradeImageGO == value) return;
  m_bActiveGradeImageGO = value;
  if (eng::ui::Image* image = m_pGradeImage.Get()) image->gameObject().SetActive(value);
}

void IndexGradeActiveRowView::Reflect(eng::FieldTable& t) {
  IndexActiveRowView::Reflect(t);
  t.Add("m_pIconBGImage", &IndexGradeActiveRowView::m_pIconBGImage);
  t.Add("m_pGradeImage", &IndexGradeActiveRowView::m_pGradeImage);
  t.Add("m_pIconImage", &IndexGradeActiveRowView::m_pIconImage);
}

// Works on m_pItemInitial as it stands, so a SetInfo that calls this before binding the new record
// keeps the previous record's icon.
void IndexGradeActiveItemRowView::SetIconImageInfo() {
  SetItemIconOnChange(m_pIconImage.Get(), m_eIconItemType, m_pItemInitial);
}

void IndexGradeActiveItemRowView::Reflect(eng::FieldTable& t) { IndexGradeActiveRowView::Reflect(t); }

void IndexGradeActiveCharacterRowView::SetIconImageInfo() {
  SetCharacterIconOnChange(m_pIconImage.Get(), m_eIconCharacterType, m_pCharacterInitial);
}

void IndexGradeActiveCharacterRowView::Reflect(eng::FieldTable& t) { IndexGradeActiveRowView::Reflect(t); }

// ---- Cells ----

void IndexGradeCellView::SetGrade(EGrade grade) {
  if (m_eGrade == grade) return;
  m_eGrade = grade;
  GradeColors::Apply(grade, m_pGradeImage.Get(), m_pBackGroundImage.Get());
}

// The chain of cell fields starts here, with no base call. The icon handle is added by the
// concrete cells, which declare it themselves, whereas rows get theirs from
// IndexGradeActiveRowView.
void IndexGradeCellView::Reflect(eng::FieldTable& t) {
  t.Add("m_iIndex", &IndexGradeCellView::m_iIndex);
  t.Add("m_pGradeImage", &IndexGradeCellView::m_pGradeImage);
  t.Add("m_pBackGroundImage", &IndexGradeCellView::m_pBackGroundImage);
}

void IndexGradeItemCellView::SetIconImageInfo() {
  SetItemIconOnChange(m_pIconImage.Get(), m_eIconItemType, m_pItemInitial);
}

void IndexGradeItemCellView::Reflect(eng::FieldTable& t) {
  IndexGradeCellView::Reflect(t);
  t.Add("m_pIconImage", &IndexGradeItemCellView::m_pIconImage);
}

void IndexGradeStackItemCellView::SetIconImageInfo() {
  // An unbound stack becomes a null record, on which SetItemIconOnChange leaves the icon alone.
  SetItemIconOnChange(m_pIconImage.Get(), m_eIconItemType, m_pStackItem ? m_pStackItem->m_pItemInitial : nullptr);
}

void IndexGradeStackItemCellView::Reflect(eng::FieldTable& t) {
  IndexGradeCellView::Reflect(t);
  t.Add("m_pIconImage", &IndexGradeStackItemCellView::m_pIconImage);
}

void IndexGradeCharacterCellView::SetIconImageInfo() {
  SetCharacterIconOnChange(m_pIconImage.Get(), m_eIconCharacterType, m_pCharacterInitial);
}

void IndexGradeCharacterCellView::Reflect(eng::FieldTable& t) {
  IndexGradeCellView::Reflect(t);
  t.Add("m_pIconImage", &IndexGradeCharacterCellView::m_pIconImage);
}

// ---- Payment kind ----

void CoinTypeImage::SetBaseType(RewardEntryKind kind) {
  if (m_eBaseType == kind) return;
  m_eBaseType = kind;
  eng::ui::Image* image = m_pImage.Get();
  if (!image) return;
  eng::ui::RectTransform& rect = image->rectTransform();
  switch (kind) {
    case RewardEntryKind::AD:
      image->SetSprite(m_pADSprite);
      rect.SetSizeDelta(m_vOriginalSize);
      break;
    case RewardEntryKind::CoinOrAD:
      image->SetSprite(m_pCoinOrADSprite);
      // Scaled from the size taken at creation, not from the current one, so repeated switches do
      // not add up: a 40 x 40 image becomes 100 x 80 each time.
      m_vCoinOrADSize = {m_vOriginalSize.x * kCoinOrADWidthFactor, m_vOriginalSize.y * kCoinOrADHeightFactor};
      rect.SetSizeDelta(m_vCoinOrADSize);
      break;
    default:
      image->SetSprite(m_pCoinSprite);
      rect.SetSizeDelta(m_vOriginalSize);
      break;
  }
}

void CoinTypeImage::OnCreate() {
  if (!m_pCoinSprite) m_pCoinSprite = eng::ui::Sprite::Create("Coin");
  if (!m_pADSprite) m_pADSprite = eng::ui::Sprite::Create("AD");
  if (!m_pCoinOrADSprite) m_pCoinOrADSprite = eng::ui::Sprite::Create("CoinOrAD");
  if (!m_pImage) m_pImage = gameObject().GetComponent<eng::ui::Image>();
  // Needs the handle resolved just above, and has to come before the first SetBaseType: with
  // m_vOriginalSize still zero, the image would be given a zero size.
  if (eng::ui::Image* image = m_pImage.Get()) m_vOriginalSize = image->rectTransform().sizeDelta();
}

void CoinTypeImage::Reflect(eng::FieldTable& t) {
  t.Add("m_pCoinSprite", &CoinTypeImage::m_pCoinSprite);
  t.Add("m_pADSprite", &CoinTypeImage::m_pADSprite);
  t.Add("m_pCoinOrADSprite", &CoinTypeImage::m_pCoinOrADSprite);
  t.Add("m_pImage", &CoinTypeImage::m_pImage);
}

eng::ui::Text* ButtonLabel(const eng::GameObject& button) {
  const eng::Transform* label = button.transform().Find("Text");
  return label ? label->gameObject().GetComponent<eng::ui::Text>() : nullptr;
}

// Writes on every call, with no cache, and copies the words, so the characters behind the view
// need not outlive the call.
void WriteText(const eng::Handle<eng::ui::Text>& text, std::string_view words) {
  if (eng::ui::Text* t = text.Get()) t->SetText(std::string(words));
}

}  // namespace hw
