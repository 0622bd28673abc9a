#pragma once

class PdfEngine;

// Gives the engine's open page the size `width` x `height` (points) in the
// units of page `page` of the current import file (its /UserUnit), for a page
// made from that page or beside it: written in the same units it has the
// same size in every reader, those that read the unit and those that do
// not, and it may be as large as that page. False where the engine refuses
// the size, a side larger than a page of those units can be;
// file_messages::page_refused then names the page and the cause.
bool size_as_input_page(PdfEngine& engine, int page, double width, double height);
