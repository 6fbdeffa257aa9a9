/*
 * Decides a controller's title and whether it may change viewers, both by the kind of component
 * that owns it. BindViewer in the header asks AcceptsViewer before it touches a link.
 */
#include "runtime/controls/ViewerController.h"

#include "classlib/controls/Control.h"
#include "classlib/controls/DataModule.h"
#include "classlib/controls/Form.h"
#include "classlib/core/ClassBuilder.h"

TClass TScrValueViewerControllerAncestor::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrValueViewerControllerAncestor, TScrValueController>(
                                   "TScrValueViewerControllerAncestor")
                                   .Build();
    return meta;
}

TScrValueViewerControllerAncestor::TScrValueViewerControllerAncestor(TComponent* owner)
    : TScrValueController(owner)
{
}

std::string TScrValueViewerControllerAncestor::GetTitle()
{
    TComponent* owner = Owner();
    // Both casts give null for an ownerless controller, which therefore takes the inherited title.
    if (dynamic_cast<TCustomForm*>(owner) || dynamic_cast<TDataModule*>(owner)) return Name();
    return TScrValueController::GetTitle();
}

TComponent* TScrValueViewerControllerAncestor::EmbeddingControl() const
{
    TComponent* owner = Owner();
    // A form is a control too; without the second test a controller owned by a form would refuse
    // any viewer but that form.
    if (dynamic_cast<TControl*>(owner) && !dynamic_cast<TCustomForm*>(owner)) return owner;
    return nullptr;
}

bool TScrValueViewerControllerAncestor::AcceptsViewer(const TComponent* viewer) const
{
    const TComponent* control = EmbeddingControl();
    return control == nullptr || control == viewer;
}
