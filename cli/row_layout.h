#pragma once

#include "cli/columns.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where each column the tool computes goes in its output: an added column at the right, the
// column of the same name that a former run added (--replace), or the user's own column chosen
// with --column OUTPUT=NAME.
namespace tool {

// Where each computed column goes: an added column at the right, or, with --replace, the
// column of the same name that a former run added.
class Layout {
public:
    // What the writer needs for a column the tool fills.
    static constexpr int kPassedThrough = -1;

    explicit Layout(std::size_t width)
        : width_(width), filledFrom_(width, kPassedThrough), chosen_(width, false) {}

    // Places computed column `index` into the header's column `column`.
    void PlaceIn(std::size_t index, std::size_t column) {
        filledFrom_[column] = static_cast<int>(index);
    }
    // Places computed column `index` into the column the user chose for it (--column
    // OUTPUT=NAME), whose cells with a value of their own are kept unless --replace.
    void PlaceInChosen(std::size_t index, std::size_t column) {
        PlaceIn(index, column);
        chosen_[column] = true;
        chosenColumns_.emplace_back(index, column);
    }
    bool Chosen(std::size_t column) const { return chosen_[column]; }
    // The computed columns placed so, with their header columns.
    const std::vector<std::pair<std::size_t, std::size_t>>& ChosenColumns() const {
        return chosenColumns_;
    }
    // Places computed column `index` at the right.
    void Append(std::size_t index) { appended_.push_back(index); }

    std::size_t Width() const { return width_; }
    int FilledFrom(std::size_t column) const { return filledFrom_[column]; }
    const std::vector<std::size_t>& Appended() const { return appended_; }

private:
    std::size_t width_;
    std::vector<int> filledFrom_; // per header column: the computed column in it, or -1
    std::vector<bool> chosen_;    // per header column: chosen by the user for a result
    std::vector<std::pair<std::size_t, std::size_t>> chosenColumns_;
    std::vector<std::size_t> appended_;
};

// Whether a cell of the input holds nothing: blanks, or an empty quoted text.
bool EmptyCell(std::string_view raw);

// Places computed column `index` named `name`: into the column the user chose for it, at the
// right, or with --replace into the column a former run added. `read` are the columns the
// calculation reads. The message when a column of the input stands in the way.
std::optional<std::string> PlaceColumn(const Header& header, const std::string& name,
                                       std::size_t index, const std::vector<std::size_t>& read,
                                       bool replace, Layout& layout);

} // namespace tool
