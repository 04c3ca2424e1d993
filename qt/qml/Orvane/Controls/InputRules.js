// The validation rules shared by the text inputs: the first error that applies to a text, or ""
// when none does.
.pragma library

function firstError(text, isRequired, isAcceptable, validatorError) {
    if (isRequired && text.trim() === "")
        return qsTrId("field_cant_be_empty");
    if (!isAcceptable)
        return validatorError && validatorError.length > 0 ? validatorError : qsTrId("incorrect_value");
    return "";
}

// Whether a host has set a pattern.
function hasPattern(regex) {
    return regex !== undefined && regex !== null && regex !== "";
}

// The pattern an input's validator holds: the host's while the validator is strict, else `open`,
// which takes every text.
function pattern(regex, isStrict, open) {
    return isStrict && hasPattern(regex) ? regex : open;
}
