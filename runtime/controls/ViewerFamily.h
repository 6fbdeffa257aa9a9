#pragma once
// TScrViewerFamily: the base of a controller family whose controllers drive one kind of bound
// control (the edits, the track bars, the check boxes, the radio buttons). It links that
// control both ways and tells it of its value's changes. A family base derives from it,
// naming itself and its control:
//
//   class TScrEditController : public TScrViewerFamily<TScrEditController, TScrEdit, vsRangeAndChange> {...};
//
// The family's control class is only declared where the family base is; the members are
// defined in ViewerFamilyImpl.h, which the family's source file includes with the control's
// header, instantiating the family there:
//
//   template class TScrViewerFamily<TScrEditController, TScrEdit, vsRangeAndChange>;

#include "runtime/controls/ViewerController.h"

// What of its value the family's control shows: the change only (a check mark), or the range
// too (the bounds of an up-down or a track bar). A new link shows all the control shows.
enum TScrViewerShows { vsChange, vsRangeAndChange };

template <class TSelf, class TViewer, TScrViewerShows Shows>
class TScrViewerFamily : public TScrValueViewerControllerAncestor {
public:
    explicit TScrViewerFamily(TComponent* owner) : TScrValueViewerControllerAncestor(owner) {}

    // True for a TViewer.
    bool CanControlViewer(TComponent* component) override;
    // Links the control, and the control back to this controller.
    virtual void SetViewer(TViewer* viewer);

    void VNotify(TValueNotifications notifications) override;
    void Notification(TComponent* component, TOperation operation) override;

    TViewer* Viewer() const { return FViewer; }

private:
    TViewer* FViewer = nullptr;
};
