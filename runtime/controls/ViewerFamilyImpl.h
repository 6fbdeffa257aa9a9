/*
 * Ties a family's control to its controller and passes on the value changes that the control
 * shows.
 */
#pragma once
// The members of TScrViewerFamily, for the source file of a family, after its control's header.

#include "runtime/controls/ViewerFamily.h"

template <class TSelf, class TViewer, TScrViewerShows Shows>
bool TScrViewerFamily<TSelf, TViewer, Shows>::CanControlViewer(TComponent* component)
{
    return dynamic_cast<TViewer*>(component) != nullptr;
}

template <class TSelf, class TViewer, TScrViewerShows Shows>
void TScrViewerFamily<TSelf, TViewer, Shows>::SetViewer(TViewer* viewer)
{
    // The cast holds because a family base names itself as TSelf; the control then receives its
    // own controller type.
    BindViewer(FViewer, viewer, static_cast<TSelf*>(this));
}

template <class TSelf, class TViewer, TScrViewerShows Shows>
void TScrViewerFamily<TSelf, TViewer, Shows>::VNotify(TValueNotifications notifications)
{
    TScrValueViewerControllerAncestor::VNotify(notifications);
    // A new link may change everything shown, so it is widened to a change, and to a range where
    // the family shows one. The base class has already had the notifications as sent.
    if (notifications.Contains(vnLink)) {
        notifications << vnChange;
        if (Shows == vsRangeAndChange) notifications << vnRange;
    }
    const bool shown =
        notifications.Contains(vnChange) || (Shows == vsRangeAndChange && notifications.Contains(vnRange));
    if (shown && FViewer) FViewer->ValueChanged(notifications);
}

template <class TSelf, class TViewer, TScrViewerShows Shows>
void TScrViewerFamily<TSelf, TViewer, Shows>::Notification(TComponent* component, TOperation operation)
{
    // The control is going away, so the pointer is just dropped, without a SetController call.
    if (operation == opRemove && component != nullptr && component == FViewer) FViewer = nullptr;
    TScrValueViewerControllerAncestor::Notification(component, operation);
}
