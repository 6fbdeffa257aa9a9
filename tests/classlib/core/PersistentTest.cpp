/*
 * Checks how persistent objects copy one another and how they name themselves. A class that cannot
 * take a source itself gives the source's AssignTo a chance to do the copy, and a conversion error
 * naming both classes results when neither side can. The last test builds name paths from
 * GetOwner.
 */
#include <gtest/gtest.h>

#include "CoreTestClasses.h"
#include "classlib/core/Exceptions.h"

TEST(Persistent, AssignBetweenUnrelatedClassesRaisesTheConversionError)
{
    TTestFont* font = new TTestFont;
    TPersistent* plain = new TPersistent;
    TTestWidget* widget = new TTestWidget(nullptr);
    // Returns a marker text when nothing is thrown, so a missing error shows up as a readable
    // mismatch; other exception types pass through.
    auto messageOf = [](const std::function<void()>& action) -> std::string {
        try {
            action();
        } catch (const EConvertError& e) {
            return e.Message();
        }
        return "no exception";
    };
    EXPECT_EQ(messageOf([&] { plain->Assign(font); }), "Cannot assign a TTestFont to a TPersistent");
    EXPECT_EQ(messageOf([&] { font->Assign(widget); }), "Cannot assign a TTestWidget to a TTestFont");
    EXPECT_EQ(messageOf([&] { font->Assign(nullptr); }), "Cannot assign a nil to a TTestFont");

    TTestFont* source = new TTestFont;
    source->SetSize(14);
    font->Assign(source);
    EXPECT_EQ(font->Size(), 14);
    source->Free();
    widget->Free();
    plain->Free();
    font->Free();
}

TEST(Persistent, AssignToLetsTheSourceCopyItself)
{
    struct TPicture : TPersistent {
        int Width = 0;
    };
    struct TBitmapLike : TPersistent {
        int Width = 5;
        void AssignTo(TPersistent* dest) override
        {
            if (auto* picture = dynamic_cast<TPicture*>(dest)) {
                picture->Width = Width;
                return;
            }
            // Falling back to the inherited version keeps the conversion error for destinations
            // this class does not know.
            TPersistent::AssignTo(dest);
        }
    };
    TPicture* picture = new TPicture;
    TBitmapLike* bitmap = new TBitmapLike;
    picture->Assign(bitmap);
    EXPECT_EQ(picture->Width, 5);
    EXPECT_THROW(bitmap->Assign(picture), EConvertError);
    picture->Free();
    bitmap->Free();
}

TEST(Persistent, NamePathFollowsTheOwner)
{
    struct TOwnedPart : TPersistent {
        explicit TOwnedPart(TPersistent* owner) : Owner(owner) {}
        TPersistent* GetOwner() override { return Owner; }
        TPersistent* Owner;
    };
    TComponent* form = new TComponent(nullptr);
    form->SetName("Form1");
    TOwnedPart* part = new TOwnedPart(form);
    // The local struct adds no class name of its own, so the path uses the inherited TPersistent
    // after the owner's name.
    EXPECT_EQ(part->GetNamePath(), "Form1.TPersistent");
    TOwnedPart* loose = new TOwnedPart(nullptr);
    EXPECT_EQ(loose->GetNamePath(), "TPersistent");
    part->Free();
    loose->Free();
    form->Free();
}
