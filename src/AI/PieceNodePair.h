#pragma once

class BoardGraphNode;
class Piece;

// A piece and a field of the same board.
struct PieceNodePair
{
    Piece* piece = nullptr;
    BoardGraphNode* node = nullptr;

    PieceNodePair() = default;
    PieceNodePair(Piece* piece_, BoardGraphNode* node_) : piece(piece_), node(node_) {}
};
