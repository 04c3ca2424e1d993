// Which video view holds the outputs of each player facade. The root makes the next screen before
// it deletes the one it replaces, so a new view can exist beside an old one that is about to go: a
// view that goes gives the outputs back only while they are still its own, and never detaches
// those that a newer view has lent since.
.pragma library

// Facade -> the view that lent it its outputs last. A strong map: it holds the facade's script
// object, and with it that object's identity, only while a view holds the outputs.
const holders = new Map();

// True when another view held the facade's outputs until now.
function take(facade, view) {
    const held = holders.has(facade);
    holders.set(facade, view);
    return held;
}

// True when `view` held the facade's outputs; the facade is then without a holder.
function giveBack(facade, view) {
    if (holders.get(facade) !== view)
        return false;
    holders.delete(facade);
    return true;
}
