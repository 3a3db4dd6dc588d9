import QtQuick 2.15

// What a text field's content is: ordinary, being loaded, or in error.
QtObject {
    enum ContentStates {
        DefaultState,
        LoadingState,
        ErrorState
    }
}
