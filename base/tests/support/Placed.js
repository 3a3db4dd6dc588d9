.pragma library

// Waits until every item of the scene that holds item has been polished,
// which is where positioners, layouts and list views place their children:
// a click or a position read before that lands on the old place. The window
// polishes them all before its next frame, which a busy machine may delay
// for long.
function wait(test, item, timeout) {
    let root = item
    while (root.parent)
        root = root.parent
    const pending = [root]
    while (pending.length > 0) {
        const next = pending.pop()
        test.waitForItemPolished(next, timeout)
        for (let i = 0; i < next.children.length; ++i)
            pending.push(next.children[i])
    }
}
